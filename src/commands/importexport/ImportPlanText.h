#pragma once

#include "DialogService.h"
#include "GradeImport.h"

#include <QString>

#include <optional>
#include <vector>

// The plan of an import of a file into `sheet` as the plan dialog shows it:
// a summary of what will be added and set, then the lists (students and
// assignments added, every score that changes with its old and new value,
// apart from them every text that will count as 0 points ("absent",
// "8/10"), every refused line with its reason, every column not read).
struct ImportPlanText
{
    QString summary;
    std::vector<DialogService::PlanSection> sections;
};
// It goes once through the cells the plan writes, telling `progress` how far;
// nothing when the progress asks to stop. `weighted`: the sheet's grading
// policy weighs categories, in none of which the assignments added count.
std::optional<ImportPlanText> describeImportPlan(const QString& fileName, const GradeSheet& sheet,
                                                 const ImportPlan& plan,
                                                 const ProgressReport& progress = {},
                                                 bool weighted = false);
