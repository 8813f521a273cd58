#pragma once

#include "GradeSheet.h"
#include "GradingScale.h"
#include "SheetFigures.h"

// Recomputes every figure of the sheet into `figures`. The class average, its
// caption and the class letter grade are left as they were when the sheet
// has no students; everything else is overwritten. Never fails: a step that
// cannot be carried out (an overflowing total, a division by zero) is
// skipped and the rest goes on.
void recalcSheet(const GradeSheet& sheet, const GradingScale& scale, SheetFigures& figures);

// The same, starting from fresh figures.
SheetFigures recalcSheet(const GradeSheet& sheet, const GradingScale& scale);

// Fills sortedPercentages (highest first) and each student's rank from the
// students' percentages: a student's rank is 1 plus the number of students
// with a strictly higher percentage.
void rankStudents(SheetFigures& figures);
