#pragma once

#include "AppFolders.h"

#include <QString>

struct CommandContext;

// The steps of the main window's load that belong to the folders and the
// settings files. None reports anything: a step that fails ends that step
// only.

// The folders the window starts with: the per-user application folder of
// the settings files, and the Grades and Reports folders.
TeacherFolders startUpFolders();

// Where the program's own read-only file `fileName` (a glyph bitmap) is, or
// the empty text when it is nowhere.
QString programDataFile(const QString& fileName);

// Makes the application folder and the Grades and Reports folders where
// they are missing, readable by the teacher alone. A folder that cannot be
// made is not reported here: the file dialogs then open elsewhere, and a
// save into it reports its own error.
void createTeacherFolders(const TeacherFolders& folders);

// Reads the settings files of the context's application folder into its
// settings; the reader applies the grading-scale defaults (thresholds 94,
// 86, 76, 70, 60 when none are stored; round-up "0" when empty).
void readSettingsFiles(CommandContext& context);

// Cuts recent-file entry 1 down to its bare file name (so it is also stored
// cut when the list is next written) and shows the list in the File menu.
void fillRecentFiles(CommandContext& context);

// The print font: the stored default font when the file holds a complete
// one, which also becomes the font dialog's current font; else the font
// dialog's current font, which is then written as the default.
void settleDefaultPrintFont(CommandContext& context);
