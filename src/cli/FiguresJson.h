#pragma once

#include "JsonWriter.h"
#include "SheetFigures.h"

// Figures JSON: every figure of a sheet as the window computes it.
//   students: pointsEarned, pointsPossible, perMille, percentage (number
//     text), letterGrade, rank, in sheet order;
//   sortedPercentages (number texts, highest first);
//   classAverage (number text, null with no students) and its caption;
//   columnAverages: three whole numbers and the class letter grade, or four
//     empty texts with no students;
//   assignments: average and percent, in sheet order.
// Keys are written in sorted order.
void writeFiguresJson(const SheetFigures& figures, JsonWriter& out);
