#include "SheetFileDialogs.h"

#include "AppFolders.h"
#include "CommandContext.h"

#include <QDir>
#include <QFileInfo>

namespace SheetFileDialogs {

QString folder(const CommandContext& context)
{
    return context.folders.grades + u'/';
}

QString resolveSheetPath(const CommandContext& context, const QString& text)
{
    if (text.isEmpty() || !QFileInfo(text).isRelative())
        return text;
    return QDir(context.folders.grades).filePath(text);
}

} // namespace SheetFileDialogs
