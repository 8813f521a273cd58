#include "StartUp.h"

#include "AppFolders.h"
#include "CommandContext.h"
#include "RecentFiles.h"
#include "SettingsFiles.h"

#include <QDir>

QString startUpApplicationFolder()
{
    return applicationFolder();
}

QString programDataFile(const QString& fileName)
{
    return programFile(fileName);
}

void createGradesFolder(const QString& applicationFolder)
{
    QDir().mkpath(gradesFolder(applicationFolder));
}

void readSettingsFiles(CommandContext& context)
{
    context.settings = readSettings(context.applicationFolder);
}

void fillRecentFiles(CommandContext& context)
{
    cutFirstRecentFile(context.settings.recentFiles, gradesFolder(context.applicationFolder));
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
    writePrintFont(context.applicationFolder, context.dialogFont, &error);
}
