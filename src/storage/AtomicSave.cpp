#include "AtomicSave.h"

#include "ErrorText.h"
#include "RegularFile.h"

#include <QFile>
#include <QFileDevice>
#include <QIODevice>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// Follows a chain of symbolic links to the name it ends at, which need not
// exist yet. A chain too long (a loop) ends at a link, which is refused later.
QByteArray followLinks(QByteArray path)
{
    for (int depth = 0; depth < 40; ++depth) {
        struct stat status = {};
        if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length <= 0)
            return path;
        QByteArray next(target, length);
        if (!next.startsWith('/'))
            next = folderOf(path) + '/' + next;
        path = next;
    }
    return path;
}

// The mode a new file gets: 0666 less the process's umask. The umask is read
// from /proc, since setting it to find it out would race with other threads
// creating files (reports may be saved off the window's thread).
mode_t usualMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (!line.startsWith("Umask:"))
                continue;
            bool isNumber = false;
            const uint mask = line.mid(6).trimmed().toUInt(&isNumber, 8);
            if (isNumber)
                return 0666 & ~mode_t(mask);
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary file beside the target, named after it.
class TemporaryFileSteps final : public SaveSteps
{
public:
    ~TemporaryFileSteps() override
    {
        if (!m_committed)
            discard();
    }

    bool open(const QByteArray& target, mode_t mode)
    {
        m_target = target;
        m_temporary = target + QByteArrayLiteral(".XXXXXX");
        m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
        if (m_fd < 0)
            return failed(errno);
        m_created = true;
        if (::fchmod(m_fd, mode) != 0 || !m_file.open(m_fd, QIODevice::WriteOnly))
            return failed(errno);
        return true;
    }

    QIODevice& device() override { return m_file; }

    bool flush() override
    {
        if (m_file.flush() && m_file.error() == QFileDevice::NoError)
            return true;
        m_reason = m_file.errorString();
        return false;
    }

    bool sync() override { return ::fsync(m_fd) == 0 || failed(errno); }

    bool commit() override
    {
        m_file.close();
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            return failed(errno);
        if (::rename(m_temporary.constData(), m_target.constData()) != 0)
            return failed(errno);
        m_committed = true;
        m_created = false;
        // The new name is on the disk once its folder is; the file is in
        // place already, so a folder that cannot be synced is no failure.
        const int folder = ::open(folderOf(m_target).constData(), O_RDONLY | O_DIRECTORY);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
        return true;
    }

    void discard() override
    {
        m_file.close();
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        if (m_created)
            ::unlink(m_temporary.constData());
        m_created = false;
    }

    QString errorString() const override { return m_reason; }

private:
    bool failed(int error)
    {
        m_reason = qt_error_string(error);
        return false;
    }

    QByteArray m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    QFile m_file; // on m_fd, which it does not close
    QString m_reason;
    bool m_created = false;
    bool m_committed = false;
};

} // namespace

bool runSaveSteps(SaveSteps& steps, const WriteFunction& write, QString* error)
{
    QString writeError;
    if (!write(steps.device(), &writeError)) {
        // A disk that refused a write is told in the system's words, as at
        // the later steps; any other refusal in the writer's.
        const auto* file = qobject_cast<const QFileDevice*>(&steps.device());
        if (file && file->error() != QFileDevice::NoError)
            writeError = file->errorString();
        steps.discard();
        setError(error, writeError);
        return false;
    }
    // The last part of the data is still in the buffer: a full disk shows
    // only when it is written out.
    if (!steps.flush() || !steps.sync() || !steps.commit()) {
        setError(error, steps.errorString());
        steps.discard();
        return false;
    }
    return true;
}

bool saveAtomically(const QByteArray& nativePath, const WriteFunction& write, QString* error,
                    const SaveOptions& options)
{
    const QByteArray target =
        options.links == LinkRule::ReplaceTarget ? followLinks(nativePath) : nativePath;
    mode_t mode = usualMode();
    struct stat status = {};
    if (::lstat(target.constData(), &status) == 0) {
        const bool replaceableLink =
            S_ISLNK(status.st_mode) && options.links == LinkRule::ReplaceLink;
        if (S_ISLNK(status.st_mode) && !replaceableLink) {
            setError(error, qt_error_string(ELOOP));
            return false;
        }
        if (!S_ISREG(status.st_mode) && !replaceableLink) {
            setError(error, notRegularFileReason);
            return false;
        }
        if (S_ISREG(status.st_mode))
            mode = status.st_mode & 07777;
    }
    if (options.ownerOnly)
        mode = S_IRUSR | S_IWUSR;

    TemporaryFileSteps steps;
    if (!steps.open(target, mode)) {
        setError(error, steps.errorString());
        return false;
    }
    return runSaveSteps(steps, write, error);
}

bool saveAtomically(const QString& path, const WriteFunction& write, QString* error,
                    const SaveOptions& options)
{
    return saveAtomically(QFile::encodeName(path), write, error, options);
}

bool saveBytesAtomically(const QByteArray& nativePath, const QByteArray& bytes, QString* error,
                         const SaveOptions& options)
{
    return saveAtomically(
        nativePath,
        [&bytes](QIODevice& device, QString* writeError) {
            if (device.write(bytes) == bytes.size())
                return true;
            setError(writeError, device.errorString());
            return false;
        },
        error, options);
}

bool saveBytesAtomically(const QString& path, const QByteArray& bytes, QString* error,
                         const SaveOptions& options)
{
    return saveBytesAtomically(QFile::encodeName(path), bytes, error, options);
}
