#include "AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString applicationFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString gradesFolder(const QString& applicationFolder)
{
    return QDir(applicationFolder).filePath(QStringLiteral("Grades"));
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
