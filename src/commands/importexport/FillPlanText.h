#pragma once

#include "DialogService.h"
#include "GradebookFill.h"

#include <QString>

#include <vector>

// The plan of filling the sheet's scores into a gradebook file as the plan
// dialog shows it: a summary of what is filled and what matches nothing,
// then the lists: the columns matched to the sheet's assignments, the
// point values that differ between the file and the sheet, the sheet's
// students not in the file, the file's lines that match no student, and
// the assignments without a column.
QString fillPlanSummary(const QString& fileName, const FillPlan& plan);
std::vector<DialogService::PlanSection> fillPlanSections(const GradeSheet& sheet,
                                                         const FillPlan& plan);
