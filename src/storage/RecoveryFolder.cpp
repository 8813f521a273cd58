/*
 * Sorts recovery files still in use from those left behind by trying the lock file beside each
 * one. newRecoveryFilePath picks a name that neither a recovery file nor a lock has taken.
 * findLeftRecoveries takes each lock that is free, reads the file behind it and hands both on as
 * one entry, so the file stays claimed while the entry holds its lock. keepAside and
 * removeRecoveryFile take a file out of later searches; neither touches the lock, so it has to be
 * let go after them, not before.
 */
#include "RecoveryFolder.h"

#include "ErrorText.h"
#include "SaveTemporaries.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

const QString recoveryEnding = QStringLiteral(".recovery");
const QString lockEnding = QStringLiteral(".lock");
const QString keptEnding = QStringLiteral(".damaged");

// The path as the file system knows it: links followed where the file is
// there, else cleaned.
QString identityOf(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

std::unique_ptr<QLockFile> recoveryLockOf(const QString& path)
{
    return std::make_unique<QLockFile>(path + lockEnding);
}

QString newRecoveryFilePath(const QString& folder)
{
    // Shared by the whole process and atomic, so two calls never get the same number. Process 4242
    // gets names ending in "-4242-1.recovery", then "-4242-2.recovery". The lock is looked for as
    // well because a window can hold one before its first write.
    static std::atomic<int> counter = 0;
    const QString stem = QStringLiteral("%1-%2-")
                             .arg(QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"))
                             .arg(QCoreApplication::applicationPid());
    QString path;
    do {
        path = QDir(folder).filePath(stem + QString::number(++counter) + recoveryEnding);
    } while (QFileInfo::exists(path) || QFileInfo::exists(path + lockEnding));
    return path;
}

std::vector<LeftRecovery> findLeftRecoveries(const QString& folder)
{
    const QDir dir(folder);
    std::vector<LeftRecovery> found;
    // FIFOs, sockets and devices too (QDir::System): they are reported as
    // damaged, never opened.
    const QStringList names =
        dir.entryList({QStringLiteral("*") + recoveryEnding},
                      QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        LeftRecovery left;
        left.path = dir.filePath(name);
        left.lock = recoveryLockOf(left.path);
        // Held by a live window (this one's among them): not left behind.
        if (!left.lock->tryLock(0))
            continue;
        // An unreadable file is still listed, with data empty and the reason in error.
        RecoveryData data;
        if (readRecoveryFile(left.path, data, &left.error))
            left.data = std::move(data);
        found.push_back(std::move(left));
    }
    // Two damaged entries compare as equal, so the stable sort leaves them in the name order of
    // the listing.
    std::stable_sort(found.begin(), found.end(), [](const LeftRecovery& a, const LeftRecovery& b) {
        if (a.data.has_value() != b.data.has_value())
            return !a.data.has_value();
        return a.data && a.data->changedAt > b.data->changedAt;
    });

    // A window that crashed before its first write leaves its lock alone.
    const QStringList locks = dir.entryList({QStringLiteral("*") + recoveryEnding + lockEnding},
                                            QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : locks) {
        const QString recovery = dir.filePath(name.chopped(lockEnding.size()));
        if (QFileInfo::exists(recovery))
            continue;
        // Taking a stale lock and letting it go deletes its file. A live window that has not
        // written yet still holds its lock, so tryLock fails and the file stays.
        QLockFile stale(dir.filePath(name));
        if (stale.tryLock(0))
            stale.unlock();
    }
    return found;
}

QString sheetFileOf(const SheetDocument& document)
{
    return document.saveMode == SaveMode::Save ? document.currentFile : QString();
}

bool recoveryIsFor(const RecoveryData& data, const QString& sheetPath)
{
    const QString file = sheetFileOf(data.document);
    return !file.isEmpty() && identityOf(file) == identityOf(sheetPath);
}

bool keepAside(const QString& path, QString* keptAs, QString* error)
{
    QString target = path + keptEnding;
    // exists() follows links and is false for a dangling one, hence the isSymLink test: rename()
    // would replace that link. With ".damaged" taken, the next name tried is ".damaged-2".
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = path + keptEnding + u'-' + QString::number(n);
    // rename() takes any kind of file, a FIFO too, and opens none.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) !=
        0) {
        setError(error, qt_error_string(errno));
        return false;
    }
    if (keptAs)
        *keptAs = target;
    return true;
}

void removeRecoveryFile(const QString& path)
{
    QFile::remove(path);
    // Works after the file is gone, since the temporaries are found by the target's name alone.
    SaveTemporaries::removeLeftovers(QFile::encodeName(path));
}
