#pragma once

#include "GradebookFill.h"

#include <QJsonObject>

// The plan of a fill as qlytool prints it:
//   {"file": FILLED or null, "filled": N, "unchanged": N,
//    "columns": [{"head": head, "assignment": number}],
//    "studentsNotInFile": [names], "linesNotMatched": [{"line": N, "reason": text}],
//    "assignmentsNotInFile": [names]}
// Assignment numbers start at 1.
QJsonObject fillPlanToJson(const FillPlan& plan, const std::optional<QString>& file);
