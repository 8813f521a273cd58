#include "SheetDocument.h"

#include <QDir>

QString fileTitleOf(const QString& path)
{
    const QString normal = QDir::fromNativeSeparators(path);
    return normal.mid(normal.lastIndexOf(u'/') + 1);
}
