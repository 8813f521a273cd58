/*
 * Derives side file paths from a sheet's path by exchanging its ending, once for text and once for
 * raw bytes. Both overloads must follow the same rule, or one sheet would get two different side
 * files.
 */
#include "SideFilePath.h"

namespace {
constexpr QStringView sheetEnding = u".qly";
// Must stay in lower case, since it is compared with a lowered copy.
constexpr QByteArrayView nativeSheetEnding = ".qly";
} // namespace

QString sideFilePath(const QString& sheetPath, QStringView ending)
{
    QString path = sheetPath;
    if (path.endsWith(sheetEnding, Qt::CaseInsensitive))
        path.chop(sheetEnding.size());
    path.append(ending);
    return path;
}

QByteArray sideFilePath(const QByteArray& nativeSheetPath, QStringView ending)
{
    QByteArray path = nativeSheetPath;
    // The ending is ASCII, so its letter case is the bytes' own.
    if (path.right(nativeSheetEnding.size()).toLower() == nativeSheetEnding)
        path.chop(nativeSheetEnding.size());
    path.append(ending.toUtf8());
    return path;
}

QStringList sideFilePaths(const QString& sheetPath)
{
    QStringList paths;
    for (const QStringView ending : sideFileEndings)
        paths << sideFilePath(sheetPath, ending);
    return paths;
}
