#pragma once

#include <QString>

// The folders of the teacher's files. The settings files live in the
// per-user data folder (the application folder); the sheets and the reports
// a printer did not take live where the teacher finds them, in the
// documents folder.
struct TeacherFolders
{
    TeacherFolders() = default;
    // Everything in one folder: its "Grades", "Reports" and "Recovery" folders
    // beside the settings files.
    TeacherFolders(const QString& applicationFolder);

    QString application; // the settings files
    QString grades;      // where the file dialogs open; Backup All Files copies it
    QString reports;     // the PDF files of reports that reached no printer
    QString recovery;    // the recovery files of sheets with unsaved changes (the teacher's own,
                         // in the application folder: never beside the sheets)
};

// The per-user data folder, QStandardPaths::AppDataLocation
// (~/.local/share/quillery).
QString applicationFolder();

// The user's documents folder as the desktop names it (XDG_DOCUMENTS_DIR of
// user-dirs.dirs, which xdg-user-dir reads), else ~/Documents.
QString documentsFolder();

// Where the teacher's folders are: "Quillery/Grades" and "Quillery/Reports"
// in `documentsFolder`, except that a Grades folder that an older version
// made in the application folder stays where it is and in use (its sheets
// are never moved without the teacher).
TeacherFolders teacherFolders(const QString& applicationFolder, const QString& documentsFolder);

// Makes the folder `path` and any of its parents that are missing, each
// readable by its owner alone (0700); folders already there are left as
// they are. False with *error the system's reason when it cannot be made.
bool makeOwnFolder(const QString& path, QString* error = nullptr);

// The program's own read-only files (the glyph bitmaps, the help text): the
// path of `fileName` beside the executable (the build tree), else in the
// installed data folder (share/quillery) or documentation folder
// (share/doc/quillery, where the help text is); empty when it is in none.
QString programFile(const QString& fileName);
