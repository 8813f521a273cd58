/*
 * Brings the settings, the document and the fonts to their state at program start. startUpSheet
 * relies on the settings that startUpSettings has read, since it takes the print font from them.
 */
#include "StartUp.h"

#include "AppFolders.h"
#include "CommandContext.h"
#include "RecentFiles.h"
#include "SettingsFiles.h"

#include <QDir>

void startUpSettings(CommandContext& context)
{
    QDir().mkpath(gradesFolder(context.applicationFolder));
    context.document.unsavedChanges = false;

    context.settings = readSettings(context.applicationFolder);
    // The cut comes before the list is shown, so the menu gets the shortened entry.
    cutFirstRecentFile(context.settings.recentFiles);
    context.view.showRecentFiles(context.settings.recentFiles);

    context.document.saveMode = SaveMode::SaveAs;
}

void startUpSheet(CommandContext& context)
{
    context.document.sheet.clear();

    if (context.settings.printFont) {
        context.printFont = *context.settings.printFont;
        context.dialogFont = *context.settings.printFont;
        return;
    }
    context.printFont = context.dialogFont;
    // Set before the write, so this run keeps the font even if storing it fails.
    context.settings.printFont = context.dialogFont;
    QString error;
    writePrintFont(context.applicationFolder, context.dialogFont, &error);
}
