#include "BackupCommands.h"

#include "AppFolders.h"
#include "BackupFolder.h"
#include "CommandContext.h"
#include "SheetSideFiles.h"

#include "AtomicSave.h"
#include "RegularFile.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {
const QString notSavedMessage =
    QStringLiteral("The file you currently are working on is not saved.");
const QString insertDiskMessage =
    QStringLiteral("Please insert a disk into the A: (Floppy) Drive to begin the backup.");
const QString backupTitle = QStringLiteral("Backup");
const QString folderTitle = QStringLiteral("Choose the folder for the backup");

// The insert-a-disk question, then the folder. Empty when cancelled.
QString askForDestination(CommandContext& context)
{
    if (context.dialogs.message(insertDiskMessage, DialogService::Buttons::OkCancel,
                                DialogService::Icon::None, backupTitle) != DialogService::Reply::Ok)
        return QString();
    const QString folder = context.dialogs.chooseFolder(
        folderTitle, BackupFolder::startFolder(context.run.lastBackupFolder));
    if (!folder.isEmpty())
        context.run.lastBackupFolder = folder;
    return folder;
}

// The backup folder is the teacher's disk, written by the program alone: a
// name there that is a link is replaced by the copy, never written through.
const SaveOptions backupSave{LinkRule::ReplaceLink};

// Copies the file at `source` to `destination` (both in the file system's
// own bytes) through the program's save routine. Returns the reason on
// failure, else empty.
QString copyFile(const QByteArray& source, const QByteArray& destination)
{
    QString reason;
    const std::optional<QByteArray> bytes = readRegularFile(source, -1, &reason);
    if (!bytes)
        return QStringLiteral("it cannot be read (%1)").arg(reason);
    if (!saveBytesAtomically(destination, *bytes, &reason, backupSave))
        return QStringLiteral("the copy cannot be written (%1)").arg(reason);
    return QString();
}

QByteArray nativeFilePath(const QString& folder, const QByteArray& name)
{
    return QFile::encodeName(folder) + '/' + name;
}

QString shownFileName(const QByteArray& nativePath)
{
    return QFile::decodeName(nativePath.mid(nativePath.lastIndexOf('/') + 1));
}

// What is at a path, without following a link: a name at all, and one that
// a copy replaces (a file or a link).
struct NameAt
{
    bool exists = false;
    bool replaceable = false;
};

NameAt nameAt(const QByteArray& path)
{
    struct stat status = {};
    if (::lstat(path.constData(), &status) != 0)
        return {};
    return {true, S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)};
}

// Copies a sheet file and then its side files, so that the copy has the
// sheet's grading policy and roster as they are on disk. A side file the
// sheet does not have is removed from the backup folder, where it would
// belong to an older copy. Nothing of a sheet that cannot be copied is
// touched. Returns a line "name: reason" for each file that was not
// copied.
QStringList backUpSheet(const QByteArray& source, const QByteArray& destination)
{
    if (const QString reason = copyFile(source, destination); !reason.isEmpty())
        return {shownFileName(destination) + QStringLiteral(": ") + reason};
    QStringList failures;
    const std::vector<QByteArray> sources = sideFilePaths(source);
    const std::vector<QByteArray> destinations = sideFilePaths(destination);
    for (size_t i = 0; i < sources.size(); ++i) {
        QString reason;
        if (nameAt(sources[i]).exists)
            reason = copyFile(sources[i], destinations[i]);
        else if (nameAt(destinations[i]).replaceable && ::unlink(destinations[i].constData()) != 0)
            reason =
                QStringLiteral("the older copy cannot be removed (%1)").arg(qt_error_string(errno));
        if (!reason.isEmpty())
            failures << shownFileName(destinations[i]) + QStringLiteral(": ") + reason;
    }
    return failures;
}

// The names of the sheet files in `folder`, as the file system holds them:
// every name ending in ".qly" (in any letter case) that is not a folder, a
// name starting with a dot or not valid in the locale's encoding included.
// Sorted by their shown names.
std::vector<QByteArray> sheetFileNames(const QString& folder, QString* error)
{
    std::vector<QByteArray> names;
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing) {
        *error = qt_error_string(errno);
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (!name.toLower().endsWith(".qly"))
            continue;
        struct stat status = {};
        const QByteArray path = nativeFilePath(folder, name);
        if (::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode))
            continue;
        names.push_back(name);
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end(), [](const QByteArray& a, const QByteArray& b) {
        const int order = QFile::decodeName(a).compare(QFile::decodeName(b));
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

// One message for every file that was not copied; nothing when all were.
void reportFailures(CommandContext& context, const QString& folder, const QStringList& failures)
{
    if (failures.isEmpty())
        return;
    context.dialogs.message(QStringLiteral("These files were not backed up to %1:\n%2")
                                .arg(folder, failures.join(u'\n')),
                            DialogService::Buttons::Ok, DialogService::Icon::Critical, backupTitle);
}
} // namespace

void backupThisFile(CommandContext& context)
{
    SheetDocument& document = context.document;
    if (document.currentFile.isEmpty()) {
        context.dialogs.message(notSavedMessage);
        return;
    }
    const QString folder = askForDestination(context);
    if (folder.isEmpty())
        return;

    document.fileTitle = fileTitleOf(document.currentFile);
    reportFailures(context, folder,
                   backUpSheet(QFile::encodeName(document.currentFile),
                               nativeFilePath(folder, QFile::encodeName(document.fileTitle))));
}

void backupAllFiles(CommandContext& context)
{
    const QString folder = askForDestination(context);
    if (folder.isEmpty())
        return;

    const QString sheets = context.folders.grades;
    QString listError;
    const std::vector<QByteArray> names = sheetFileNames(sheets, &listError);
    QStringList failures;
    if (!listError.isEmpty())
        failures << QStringLiteral("%1: the folder cannot be read (%2)").arg(sheets, listError);
    for (const QByteArray& name : names) {
        const QString shownName = QFile::decodeName(name);
        if (shownName.contains(QStringLiteral("Num"), Qt::CaseInsensitive))
            continue;
        failures << backUpSheet(nativeFilePath(sheets, name), nativeFilePath(folder, name));
    }
    reportFailures(context, folder, failures);
}
