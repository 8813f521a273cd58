#pragma once

#include "GradeImport.h"

#include <QJsonObject>

// The plan of an import as qlytool prints it:
//   {"studentsAdded": [names], "assignmentsAdded": [names], "scoresSet": N,
//    "scoresChanged": [{"student", "assignment", "from", "to"}],
//    "refused": [{"line": N, "reason": text}], "ignoredColumns": [heads],
//    "idsSet": N}
QJsonObject importPlanToJson(const ImportPlan& plan);
