/*
 * Asks for a name, writes the bytes and reports a failure itself, so callers need only look at the
 * returned path.
 */
#include "SavePicture.h"

#include "AppFolders.h"
#include "AtomicSave.h"
#include "CommandContext.h"
#include "SaveFileName.h"

namespace {

const QString dialogTitle = QStringLiteral("Save Picture");
const QString filter = QStringLiteral("PNG picture|*.png");
const QString suffix = QStringLiteral(".png");
const QString failedTitle = QStringLiteral("Save Picture Error");
const QString failed = QStringLiteral("The picture could not be saved in %1: %2");

} // namespace

QString savePicture(DialogService& dialogs, const QString& folder, const QByteArray& png)
{
    const QString path = askSaveFileName(dialogs, dialogTitle, filter, folder, suffix);
    // Cancelling ends without a message; only a failed write shows one.
    if (path.isEmpty())
        return QString();
    QString error;
    const bool saved = saveBytesAtomically(path, png, &error);
    if (saved)
        return path;
    // One arg() call fills in both texts, so a "%2" in the path stays as it is instead of being
    // replaced by the error.
    dialogs.message(failed.arg(path, error), DialogService::Buttons::Ok,
                    DialogService::Icon::Critical, failedTitle);
    return QString();
}

QString saveStatisticsPicture(CommandContext& context, const QByteArray& png)
{
    return savePicture(context.dialogs, context.folders.grades, png);
}
