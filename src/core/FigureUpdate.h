#pragma once

#include "GradeSheet.h"
#include "GradingScale.h"
#include "SheetFigures.h"

// Brings the figures of a sheet up to date after only the given cells were
// set: `figures` were worked out (by recalcSheet or by this) for the sheet as
// it was before, with the same grading scale, and the sheet has the same
// students and assignments. The changed students' figures, the changed
// assignments' averages, the class figures and the ranks are worked out
// again; the result is equal, bit for bit, to recalcSheet on the sheet as it
// is now, in a fraction of its time on a large sheet.
void updateFiguresForCells(const GradeSheet& sheet, const GradingScale& scale,
                           SheetFigures& figures, const GradeSheet::ChangedCells& cells);
