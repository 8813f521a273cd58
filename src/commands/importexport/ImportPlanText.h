#pragma once

#include "DialogService.h"
#include "GradeImport.h"

#include <QString>

#include <vector>

// The plan of an import as the plan dialog shows it: a summary of what will
// be added and set, then the lists (students and assignments added, every
// score that changes with its old and new value, every refused line with
// its reason, every column not read).
QString importPlanSummary(const QString& fileName, const ImportPlan& plan);
std::vector<DialogService::PlanSection> importPlanSections(const ImportPlan& plan);
