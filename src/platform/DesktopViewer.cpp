/*
 * Asks xdg-mime for the type's default program and starts xdg-open only when one is named.
 */
#include "DesktopViewer.h"

#include <QProcess>
#include <QStandardPaths>

bool openInDesktopViewer(const QString& path, const QString& mimeType)
{
    const QString open = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (open.isEmpty() || mime.isEmpty())
        return false;
    QProcess query;
    query.start(mime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(3000)) {
        query.kill();
        // Waits for the killed process to end, so that the QProcess is not destroyed while it
        // runs.
        query.waitForFinished();
        return false;
    }
    // An empty answer means no program is set.
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0 ||
        query.readAllStandardOutput().trimmed().isEmpty())
        return false;
    return QProcess::startDetached(open, {path});
}
