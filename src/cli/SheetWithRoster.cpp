/*
 * Reads a sheet and then its roster, stopping at the first failure, so a sheet that cannot be read
 * leaves the roster untouched. `state` is optional and written on success only, so it never
 * receives Refused.
 */
#include "SheetWithRoster.h"

#include "RosterFile.h"
#include "SheetFile.h"

std::optional<CliResult> readSheetWithRoster(const QString& sheetPath, GradeSheet& sheet,
                                             Roster& roster, RosterFileState* state)
{
    QString error;
    if (!readSheetFile(sheetPath, sheet, &error))
        return CliResult::failure(sheetPath, error);
    const QString rosterPath = rosterFilePath(sheetPath);
    const RosterFileState read = readRosterFile(rosterPath, roster, &error);
    if (read == RosterFileState::Refused)
        return CliResult::failure(rosterPath, error);
    if (state)
        *state = read;
    return std::nullopt;
}
