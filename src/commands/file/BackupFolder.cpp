/*
 * Tests each candidate folder at the moment of the call, so one that was unmounted or deleted
 * since is passed over. Home is the last resort and is not tested.
 */
#include "BackupFolder.h"

#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

QString userName()
{
    // Looks up the real user ID in the account database, not in environment variables; without an
    // entry the name is empty.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString();
}

// The folder where the desktop mounts removable media for this user.
QString removableMediaFolder()
{
    const QString user = userName();
    if (user.isEmpty())
        return QString();
    // The order decides when both folders exist: the one under /media/ wins.
    for (const QString& root : {QStringLiteral("/media/"), QStringLiteral("/run/media/")}) {
        const QString folder = root + user;
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QString();
}

} // namespace

namespace BackupFolder {

QString startFolder(const QString& lastFolder)
{
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        return lastFolder;
    const QString media = removableMediaFolder();
    return media.isEmpty() ? QDir::homePath() : media;
}

} // namespace BackupFolder
