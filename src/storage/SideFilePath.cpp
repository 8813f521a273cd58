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

QStringList sideFilePaths(const QString& sheetPath)
{
    QStringList paths;
    for (const QStringView ending : sideFileEndings)
        paths << sideFilePath(sheetPath, ending);
    return paths;
}
