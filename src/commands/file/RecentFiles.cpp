#include "RecentFiles.h"

#include "CommandContext.h"
#include "SettingsFiles.h"

#include <QDir>
#include <QFileInfo>

void addRecentFile(RecentFileList& recentFiles, const QString& path)
{
    const int count = int(recentFiles.size());
    bool found = false;
    for (int i = 0; i < count - 1; ++i) {
        if (recentFiles[i] == path)
            found = true;
        if (found)
            recentFiles[i] = recentFiles[i + 1];
    }
    for (int i = count - 1; i > 0; --i)
        recentFiles[i] = recentFiles[i - 1];
    recentFiles[0] = path;
}

void cutFirstRecentFile(RecentFileList& recentFiles, const QString& gradesFolder)
{
    // A bare name is looked for in the Grades folder when it is chosen, so
    // only a file that lies there can lose its folder.
    const QFileInfo file(recentFiles[0]);
    if (file.isAbsolute() && QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(gradesFolder))
        recentFiles[0] = file.fileName();
}

void rememberCurrentFile(CommandContext& context)
{
    RecentFileList& recentFiles = context.settings.recentFiles;
    addRecentFile(recentFiles, context.document.currentFile);
    context.view.showRecentFiles(recentFiles);

    QString error;
    if (!writeRecentFiles(context.folders.application, recentFiles, &error)) {
        context.dialogs.message(
            QStringLiteral("The list of recent files could not be saved in %1:\n%2")
                .arg(SettingsFiles::recentFiles, error),
            DialogService::Buttons::Ok, DialogService::Icon::Critical);
    }
}
