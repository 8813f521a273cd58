/*
 * Repeats the save dialog until it gives a usable name ending in the suffix, or is cancelled.
 */
#include "SaveFileName.h"

#include <QFileInfo>

namespace {
const QString replaceQuestion = QStringLiteral("%1 already exists.\nDo you want to replace it?");
} // namespace

QString askSaveFileName(DialogService& dialogs, const QString& title, const QString& filter,
                        const QString& offered, const QString& suffix)
{
    QString folder = offered;
    for (;;) {
        QString path = dialogs.saveFile(title, filter, folder);
        if (path.isEmpty() || path.endsWith(suffix, Qt::CaseInsensitive))
            return path;
        path += suffix;
        // exists() follows links and is false for a dangling one, so links are tested separately.
        const QFileInfo file(path);
        if (!file.exists() && !file.isSymLink())
            return path;
        if (dialogs.message(replaceQuestion.arg(file.fileName()), DialogService::Buttons::YesNo,
                            DialogService::Icon::None, title,
                            DialogService::Reply::No) == DialogService::Reply::Yes)
            return path;
        // "Period 2" comes back as "Period 2.qly"; accepting that returns at once, as it already
        // has the suffix.
        folder = path; // asked again, with the name offered
    }
}
