#include "SheetDocument.h"

#include <QDir>

QString fileTitleOf(const QString& path)
{
    const QString normal = QDir::fromNativeSeparators(path);
    return normal.mid(normal.lastIndexOf(u'/') + 1);
}

QString sheetName(const SheetDocument& document)
{
    QString name = document.fileTitle;
    if (name.endsWith(QStringLiteral(".qly"), Qt::CaseInsensitive))
        name.chop(4);
    return name.isEmpty() ? document.sheet.title() : name;
}
