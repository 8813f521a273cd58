#pragma once

#include <QString>

struct CommandContext;

// Replaces the open sheet with a sheet file. With no path the open-file
// dialog asks for one; with a path (a recent-file entry's text) no dialog is
// shown. A changed sheet is discarded only when the teacher agrees. A file
// that cannot be read or is damaged is reported and changes nothing. When a
// window ended without saving changes to the chosen sheet, they are offered
// first (see RecoveryQuestion.h). Returns true when a sheet was opened.
bool openSheet(CommandContext& context, const QString& path = QString());

// Opens the file of recent-file entry `index` (0 is entry 1, the most recent).
bool openRecentFile(CommandContext& context, int index);
