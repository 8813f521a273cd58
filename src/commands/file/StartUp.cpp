/*
 * Brings the folders, settings, recent files and print font into the context at start-up. The
 * order matters: context.folders must be set before readSettingsFiles, which replaces the whole
 * settings and so must run before fillRecentFiles and settleDefaultPrintFont.
 */
#include "StartUp.h"

#include "AppFolders.h"
#include "CommandContext.h"
#include "RecentFiles.h"
#include "SettingsFiles.h"

TeacherFolders startUpFolders()
{
    return teacherFolders(applicationFolder(), documentsFolder());
}

QString programDataFile(const QString& fileName)
{
    return programFile(fileName);
}

void createTeacherFolders(const TeacherFolders& folders)
{
    for (const QString& folder : {folders.application, folders.grades, folders.reports})
        makeOwnFolder(folder);
}

void readSettingsFiles(CommandContext& context)
{
    context.settings = readSettings(context.folders.application);
}

void fillRecentFiles(CommandContext& context)
{
    cutFirstRecentFile(context.settings.recentFiles, context.folders.grades);
    context.view.showRecentFiles(context.settings.recentFiles);
}

void settleDefaultPrintFont(CommandContext& context)
{
    // Storage gives a font only when the file holds both a name and a size.
    const std::optional<PrintFont>& stored = context.settings.printFont;
    if (stored) {
        context.printFont = *stored;
        context.dialogFont = *stored;
        return;
    }
    context.printFont = context.dialogFont;
    context.settings.printFont = context.dialogFont;
    QString error;
    // The error is not looked at: when the write fails, the font still holds for this session.
    writePrintFont(context.folders.application, context.dialogFont, &error);
}
