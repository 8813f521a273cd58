#include "SideFilePath.h"

QString sideFilePath(const QString& sheetPath, QStringView ending)
{
    static constexpr QStringView sheetEnding = u".qly";
    QString path = sheetPath;
    if (path.endsWith(sheetEnding, Qt::CaseInsensitive))
        path.chop(sheetEnding.size());
    path.append(ending);
    return path;
}
