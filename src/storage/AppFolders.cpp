/*
 * Works out where settings, sheets, reports and recovery files live, makes folders, and finds the
 * program's own data files. teacherFolders() starts from a layout wholly inside the application
 * folder and then redirects parts of it to the documents folder. Working out a path creates
 * nothing; only makeOwnFolder() changes the disk, so a returned path may name a folder that does
 * not exist yet.
 */
#include "AppFolders.h"

#include "ErrorText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>

TeacherFolders::TeacherFolders(const QString& applicationFolder)
    : application(applicationFolder),
      grades(QDir(applicationFolder).filePath(QStringLiteral("Grades"))),
      reports(QDir(applicationFolder).filePath(QStringLiteral("Reports"))),
      recovery(QDir(applicationFolder).filePath(QStringLiteral("Recovery")))
{
}

QString applicationFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

TeacherFolders teacherFolders(const QString& applicationFolder, const QString& documentsFolder)
{
    TeacherFolders folders(applicationFolder);
    const QDir teacher(QDir(documentsFolder).filePath(QStringLiteral("Quillery")));
    // Only an existing folder counts: a plain file named Grades in the application folder does not
    // keep the sheets there. Reports are redirected either way, and recovery keeps its place in
    // the application folder.
    if (!QFileInfo(folders.grades).isDir())
        folders.grades = teacher.filePath(QStringLiteral("Grades"));
    folders.reports = teacher.filePath(QStringLiteral("Reports"));
    return folders;
}

bool makeOwnFolder(const QString& path, QString* error)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // Each missing folder from the outermost in; one made by someone else
    // in between is taken as it is.
    qsizetype from = 1;
    // The path is absolute, so the search starts after the root's slash: "/a/b" gives "/a" and
    // then "/a/b". The last part has no slash after it and ends at the path's size, which puts
    // `from` past the end.
    while (from <= clean.size()) {
        qsizetype slash = clean.indexOf(u'/', from);
        if (slash < 0)
            slash = clean.size();
        const QByteArray folder = QFile::encodeName(clean.left(slash));
        from = slash + 1;
        if (::mkdir(folder.constData(), S_IRWXU) == 0) {
            // The umask may have taken more than the group's and others' bits.
            ::chmod(folder.constData(), S_IRWXU);
            continue;
        }
        // Kept before stat() runs, which may overwrite errno.
        const int reason = errno;
        struct stat status = {};
        if (reason == EEXIST && ::stat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode))
            continue;
        // EEXIST here means the name is taken by something that is no folder, so "not a directory"
        // is reported instead of "file exists".
        setError(error, qt_error_string(reason == EEXIST ? ENOTDIR : reason));
        return false;
    }
    return true;
}

QString programFile(const QString& fileName)
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString candidates[] = {
        programDir.filePath(fileName),
        programDir.filePath(QStringLiteral("../share/quillery/") + fileName),
        programDir.filePath(QStringLiteral("../share/doc/quillery/") + fileName),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    }
    return QString();
}
