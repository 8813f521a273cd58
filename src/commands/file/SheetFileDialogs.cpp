/*
 * Bases both the dialogs' opening folder and the resolving of recent-file texts on the context's
 * Grades folder.
 */
#include "SheetFileDialogs.h"

#include "AppFolders.h"
#include "CommandContext.h"
#include "RecentFiles.h"

namespace SheetFileDialogs {

QString folder(const CommandContext& context)
{
    return context.folders.grades + u'/';
}

QString resolveSheetPath(const CommandContext& context, const QString& text)
{
    return recentFilePath(text, context.folders.grades);
}

} // namespace SheetFileDialogs
