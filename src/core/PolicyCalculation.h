#pragma once

#include "GradeSheet.h"
#include "GradingPolicy.h"
#include "GradingScale.h"
#include "SheetFigures.h"

// Recomputes every figure of the sheet under an accepted grading policy
// (one whose refusal() is empty) into `figures`:
//   - a cell counts unless it is "E", blank (when blanks are not graded
//     yet), of no category (when the categories are weighted), or dropped;
//   - each category with drops leaves out the student's lowest scores (by
//     their fraction of the point value, compared exactly as the decimals
//     the grid shows; of equal ones the earlier assignment; never the
//     category's last score);
//   - the points are the design's sums over the counted cells; the
//     percentage is the points' (points mode) or the weighted mean of the
//     categories' percentages, computed exactly (weighted mode);
//   - with blanks not graded yet, a student with nothing to grade on has no
//     percentage, letter or rank and is left out of the class's figures.
// A policy that changes no figure gives exactly recalcSheet's figures, with
// no policy figures. Never fails.
void recalcSheetUnderPolicy(const GradeSheet& sheet, const GradingScale& scale,
                            const GradingPolicy& policy, SheetFigures& figures);

// The same, starting from fresh figures.
SheetFigures recalcSheetUnderPolicy(const GradeSheet& sheet, const GradingScale& scale,
                                    const GradingPolicy& policy);
