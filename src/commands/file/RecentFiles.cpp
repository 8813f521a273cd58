#include "RecentFiles.h"

#include "AppFolders.h"
#include "CommandContext.h"
#include "SettingsFiles.h"

#include <QDir>
#include <QFileInfo>

QString recentFilePath(const QString& text, const QString& gradesFolder)
{
    if (text.isEmpty() || !QFileInfo(text).isRelative())
        return text;
    return QDir(gradesFolder).filePath(text);
}

namespace {

// What two entries naming one file have in common: the file's own path
// once links are followed, or for a file that is not there (yet) its path
// written plainly.
QString fileIdentity(const QString& text, const QString& gradesFolder)
{
    const QFileInfo file(recentFilePath(text, gradesFolder));
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : canonical;
}

} // namespace

void addRecentFile(RecentFileList& recentFiles, const QString& path, const QString& gradesFolder)
{
    const QString added = fileIdentity(path, gradesFolder);
    QString top = path;
    QStringList listed{added};
    RecentFileList others;
    size_t count = 0;
    for (const QString& entry : recentFiles) {
        if (entry.isEmpty()) {
            others[count++] = entry; // a gap in the list stays where it was
            continue;
        }
        const QString identity = fileIdentity(entry, gradesFolder);
        if (identity == added && QFileInfo(entry).isRelative())
            top = entry; // a file of the Grades folder keeps its bare name
        if (listed.contains(identity))
            continue;
        listed.append(identity);
        others[count++] = entry;
    }
    recentFiles[0] = top;
    for (size_t i = 1; i < recentFiles.size(); ++i)
        recentFiles[i] = i - 1 < count ? others[i - 1] : QString();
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
    addRecentFile(recentFiles, context.document.currentFile, context.folders.grades);
    context.view.showRecentFiles(recentFiles);

    QString error;
    if (!writeRecentFiles(context.folders.application, recentFiles, &error)) {
        context.dialogs.message(
            QStringLiteral("The list of recent files could not be saved in %1:\n%2")
                .arg(SettingsFiles::recentFiles, error),
            DialogService::Buttons::Ok, DialogService::Icon::Critical);
    }
}
