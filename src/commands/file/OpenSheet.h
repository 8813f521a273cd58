#pragma once

#include <QString>

struct CommandContext;

// Replaces the open sheet with a sheet file. With no path the open-file
// dialog asks for one; with a path (a recent-file entry's text) no dialog is
// shown. A changed sheet is discarded only when the teacher agrees. A file
// that cannot be read or is damaged is reported and changes nothing. The
// sheet's side files (its grading policy, its roster) are read with it; one
// that cannot be read is named in a message once the sheet is shown, which
// then goes without it. Returns true when a sheet was opened.
bool openSheet(CommandContext& context, const QString& path = QString());

// Opens the file of recent-file entry `index` (0 is entry 1, the most recent).
bool openRecentFile(CommandContext& context, int index);
