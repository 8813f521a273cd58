#include "SaveFileName.h"

QString askSaveFileName(DialogService& dialogs, const QString& title, const QString& filter,
                        const QString& offered, const QString& suffix)
{
    QString path = dialogs.saveFile(title, filter, offered);
    if (!path.isEmpty() && !path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    return path;
}
