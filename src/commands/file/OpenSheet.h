#pragma once

#include <QString>

struct CommandContext;

// Replaces the open sheet with a sheet file. With no path the open-file
// dialog asks for one; with a path (a recent-file entry's text) no dialog is
// shown. A changed sheet is discarded only when the teacher agrees. A file
// that cannot be read or is damaged is reported and changes nothing. The
// sheet's side files (its grading policy, its roster) are read with it; one
// that cannot be read is named in a message once the sheet is shown, which
// then goes without it. A sheet that another window has open (its lock is
// held) is opened read-only or anyway, as the teacher chooses; otherwise
// this window takes its lock. When a window ended without saving changes
// to the chosen sheet, they are offered first (see RecoveryQuestion.h).
// Returns true when a sheet was opened.
bool openSheet(CommandContext& context, const QString& path = QString());

// Reads the open sheet's file again, in place of the sheet (which has no
// unsaved changes): another program changed it. The sheet keeps its lock
// and stays read-only if it was. A file that cannot be read is reported and
// changes nothing. Returns true when the sheet was read.
bool reloadSheet(CommandContext& context);

// Opens the file of recent-file entry `index` (0 is entry 1, the most recent).
bool openRecentFile(CommandContext& context, int index);
