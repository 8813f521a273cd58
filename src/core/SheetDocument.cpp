/*
 * Derives the names a sheet goes by from its path, file title and own title.
 */
#include "SheetDocument.h"

#include <QDir>

QString fileTitleOf(const QString& path)
{
    const QString normal = QDir::fromNativeSeparators(path);
    // Without a separator lastIndexOf gives -1, so mid(0) keeps the whole path.
    return normal.mid(normal.lastIndexOf(u'/') + 1);
}

QString sheetName(const SheetDocument& document)
{
    return sheetName(document.fileTitle, document.sheet.title());
}

QString sheetName(const QString& fileTitle, const QString& title)
{
    QString name = fileTitle;
    // A file called just ".qly" is left empty here and falls back to the title.
    if (name.endsWith(QStringLiteral(".qly"), Qt::CaseInsensitive))
        name.chop(4);
    return name.isEmpty() ? title : name;
}
