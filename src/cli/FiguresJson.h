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
// Under a grading policy, also each student's categories (earned,
// possible, perMille or null, by name) and dropped assignment numbers, a
// student not graded yet with a null perMille and rank, and "policy": the
// file `policyFile`, the mode, the blanks, the uncategorized assignment
// numbers and the unmatched entries.
// Keys are written in sorted order.
void writeFiguresJson(const SheetFigures& figures, JsonWriter& out,
                      const QString& policyFile = QString());
