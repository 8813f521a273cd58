#include "SheetStamps.h"

#include "SideFilePath.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A file's own path once links are followed; for a file that is not there
// its path written plainly.
QString identityOf(const QString& path)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : canonical;
}

} // namespace

void SheetStamps::take(const QString& sheetPath)
{
    m_identity = identityOf(sheetPath);
    m_files.clear();
    m_files.emplace_back(sheetPath, FileStamp::take(sheetPath));
    for (const QString& side : sideFilePaths(sheetPath))
        m_files.emplace_back(side, FileStamp::take(side));
}

bool SheetStamps::isFor(const QString& sheetPath) const
{
    return !m_files.empty() && identityOf(sheetPath) == m_identity;
}

QStringList SheetStamps::changedFiles()
{
    QStringList changed;
    for (auto& [path, stamp] : m_files) {
        if (!stamp.matches(path))
            changed << path;
    }
    return changed;
}
