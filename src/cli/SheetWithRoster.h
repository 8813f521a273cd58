#pragma once

#include "CliResult.h"
#include "GradeSheet.h"
#include "Roster.h"

#include <QString>

#include <optional>

// Reads the sheet file and the roster side file beside it, as the commands
// that deal with students' IDs need them. A failure (of the sheet, or a
// roster file that is refused) is the result to end with, naming the file
// at fault; a sheet without a roster file has an empty roster.
std::optional<CliResult> readSheetWithRoster(const QString& sheetPath, GradeSheet& sheet,
                                             Roster& roster, RosterFileState* state = nullptr);
