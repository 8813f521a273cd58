#pragma once

#include <QString>

// The teacher's files: the settings files and the Grades folder live in the
// per-user data folder, never beside the program.
QString applicationFolder();                            // QStandardPaths::AppDataLocation
QString gradesFolder(const QString& applicationFolder); // its "Grades" folder

// The program's own read-only files (the glyph bitmaps, the help text): the
// path of `fileName` beside the executable (the build tree), else in the
// installed data folder (share/quillery) or documentation folder
// (share/doc/quillery, where the help text is); empty when it is in none.
QString programFile(const QString& fileName);
