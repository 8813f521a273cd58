#include "SheetFileDialogs.h"

#include "AppFolders.h"
#include "CommandContext.h"
#include "RecentFiles.h"

namespace SheetFileDialogs {

QString folder(const CommandContext& context)
{
    return gradesFolder(context.applicationFolder) + u'/';
}

QString resolveSheetPath(const CommandContext& context, const QString& text)
{
    return recentFilePath(text, gradesFolder(context.applicationFolder));
}

} // namespace SheetFileDialogs
