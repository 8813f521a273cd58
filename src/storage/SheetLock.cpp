/*
 * Holds a lock file beside an open sheet through QLockFile. Both take and holderOf first turn the
 * sheet's path into the path of its lock file, then try the lock without waiting.
 */
#include "SheetLock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {

std::unique_ptr<QLockFile> lockFile(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    // A sheet stays open for hours: only a holder that is gone makes a lock
    // stale, never its age.
    lock->setStaleLockTime(0);
    return lock;
}

SheetLock::Holder holderFrom(const QLockFile& lock)
{
    SheetLock::Holder holder;
    lock.getLockInfo(&holder.processId, &holder.host, &holder.program);
    return holder;
}

} // namespace

// These members are defined here because the header only declares QLockFile, and unique_ptr needs
// the whole type to destroy it.
SheetLock::SheetLock() = default;

SheetLock::~SheetLock() = default;

SheetLock::SheetLock(SheetLock&& other) noexcept = default;

SheetLock& SheetLock::operator=(SheetLock&& other) noexcept = default;

QString SheetLock::lockFilePath(const QString& sheetPath)
{
    const QFileInfo given(sheetPath);
    const QString canonical = given.canonicalFilePath();
    // The canonical path is empty for a sheet that does not exist yet, so its absolute path is
    // used.
    const QFileInfo sheet(canonical.isEmpty() ? QDir::cleanPath(given.absoluteFilePath())
                                              : canonical);
    return sheet.dir().filePath(u'.' + sheet.fileName() + QStringLiteral(".lock"));
}

SheetLock::Outcome SheetLock::take(const QString& sheetPath, Holder* holder)
{
    const QString path = lockFilePath(sheetPath);
    // Compares lock paths, so a link to the sheet already held counts as the same sheet.
    if (m_lock && path == m_lockPath)
        return Outcome::Taken;
    // The old lock goes first: when the new one cannot be had, none is held.
    release();
    std::unique_ptr<QLockFile> lock = lockFile(path);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        m_lockPath = path;
        return Outcome::Taken;
    }
    if (lock->error() != QLockFile::LockFailedError)
        return Outcome::Unavailable;
    if (holder)
        *holder = holderFrom(*lock);
    return Outcome::HeldElsewhere;
}

void SheetLock::release()
{
    m_lock.reset();
    m_lockPath.clear();
}

bool SheetLock::holds(const QString& sheetPath) const
{
    return m_lock && lockFilePath(sheetPath) == m_lockPath;
}

std::optional<SheetLock::Holder> SheetLock::holderOf(const QString& sheetPath)
{
    std::unique_ptr<QLockFile> lock = lockFile(lockFilePath(sheetPath));
    // A lock obtained here is given up again when `lock` is destroyed on return.
    if (lock->tryLock(0) || lock->error() != QLockFile::LockFailedError)
        return std::nullopt;
    return holderFrom(*lock);
}
