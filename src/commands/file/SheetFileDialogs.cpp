#include "SheetFileDialogs.h"

#include "AppFolders.h"
#include "CommandContext.h"

#include <QDir>
#include <QFileInfo>

namespace SheetFileDialogs {

QString folder(const CommandContext& context)
{
    return gradesFolder(context.applicationFolder) + u'/';
}

QString resolveSheetPath(const CommandContext& context, const QString& text)
{
    if (text.isEmpty() || !QFileInfo(text).isRelative())
        return text;
    return QDir(gradesFolder(context.applicationFolder)).filePath(text);
}

} // namespace SheetFileDialogs
