/*
 * Remembers the state of a sheet and its side files, and tells which of them have changed since.
 * The stamps can also travel through a compact record, where write and read must keep the same
 * order: identity, count, then path and stamp for each file.
 */
#include "SheetStamps.h"

#include "CompactSheet.h"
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
    // clear() empties only the list and leaves the identity, so the list has to be tested too.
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

void SheetStamps::write(CompactWriter& out) const
{
    out.putText(m_identity);
    out.put(quint32(m_files.size()));
    for (const auto& [path, stamp] : m_files) {
        out.putText(path);
        stamp.write(out);
    }
}

SheetStamps SheetStamps::read(CompactReader& in)
{
    SheetStamps stamps;
    stamps.m_identity = in.takeText();
    const quint32 count = in.take<quint32>();
    // A stamp takes more than 40 bytes.
    if (count > quint64(in.remaining()) / 40) {
        // Refused before the loop, so a wrong count cannot make it run long: with 400 bytes left,
        // at most 400 / 40 = 10 stamps are accepted.
        in.fail(QStringLiteral("it counts %1 stamps, more than it holds").arg(count));
        return stamps;
    }
    // Stops at the first failed stamp; the caller must ask the reader whether it failed before
    // using the result.
    for (quint32 file = 0; file < count && !in.failed(); ++file) {
        QString path = in.takeText();
        FileStamp stamp = FileStamp::read(in);
        stamps.m_files.emplace_back(std::move(path), std::move(stamp));
    }
    return stamps;
}
