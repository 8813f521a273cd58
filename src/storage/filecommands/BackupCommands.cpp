/*
 * Copies grade files from disk to a folder the user picks: either the file of the open sheet or
 * the sheets of the grades folder. Both commands settle the destination first, and cancelling
 * there ends them before anything is copied. Each copy returns its failure as a text, empty for
 * success, and the texts go into one message at the end. Since the bytes come from the files,
 * changes not yet saved are not in the backup.
 */
#include "BackupCommands.h"

#include "AppFolders.h"
#include "BackupFolder.h"
#include "CommandContext.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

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
    const QString folder = context.dialogs.chooseFolder(folderTitle, BackupFolder::startFolder());
    // A cancelled chooser gives an empty text, which must not replace the folder remembered from
    // before.
    if (!folder.isEmpty())
        BackupFolder::remember(folder);
    return folder;
}

// Copies `source` to `folder`/`name`, replacing a file of that name through
// a temporary file and a rename. Returns the reason on failure, else empty.
QString copyFile(const QString& source, const QString& folder, const QString& name)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read (%1)").arg(in.errorString());
    const QByteArray bytes = in.readAll();
    // readAll returns the bytes it got before an error, so without this check a file read in part
    // would pass for a complete backup.
    if (in.error() != QFileDevice::NoError)
        return QStringLiteral("it cannot be read (%1)").arg(in.errorString());
    in.close();

    // Until commit succeeds, an earlier backup of the same name stays as it was.
    QSaveFile out(QDir(folder).filePath(name));
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("the copy cannot be written (%1)").arg(out.errorString());
    if (out.write(bytes) != bytes.size()) {
        // The reason is taken before cancelWriting, so that the message tells of the failed write
        // itself.
        const QString reason = out.errorString();
        out.cancelWriting();
        return QStringLiteral("the copy cannot be written (%1)").arg(reason);
    }
    // Buffered data may reach the disk only now, so a full disk can first show here, after each
    // write seemed to succeed.
    if (!out.commit())
        return QStringLiteral("the copy cannot be written (%1)").arg(out.errorString());
    return QString();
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

    // The title is refreshed only after a folder is chosen; it also serves as the name of the
    // copy.
    document.fileTitle = fileTitleOf(document.currentFile);
    const QString reason = copyFile(document.currentFile, folder, document.fileTitle);
    if (!reason.isEmpty())
        reportFailures(context, folder, {document.fileTitle + QStringLiteral(": ") + reason});
}

void backupAllFiles(CommandContext& context)
{
    const QString folder = askForDestination(context);
    if (folder.isEmpty())
        return;

    const QDir sheets(gradesFolder(context.applicationFolder));
    const QStringList names = sheets.entryList({QStringLiteral("*.qly")}, QDir::Files, QDir::Name);
    QStringList failures;
    for (const QString& name : names) {
        // The letters count anywhere in the name and in either case: "Num1.qly" and
        // "mynumbers.qly" are both passed over, and neither is reported as a failure.
        if (name.contains(QStringLiteral("Num"), Qt::CaseInsensitive))
            continue;
        const QString reason = copyFile(sheets.filePath(name), folder, name);
        // A failure is noted and the loop goes on, so one unreadable file does not keep the others
        // from being copied.
        if (!reason.isEmpty())
            failures << name + QStringLiteral(": ") + reason;
    }
    reportFailures(context, folder, failures);
}
