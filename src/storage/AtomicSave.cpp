#include "AtomicSave.h"

#include "ErrorText.h"
#include "RegularFile.h"
#include "SaveTemporaries.h"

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

// The temporary file beside the target, named after it.
class TemporaryFileSteps final : public SaveSteps
{
public:
    ~TemporaryFileSteps() override
    {
        if (!m_committed)
            discard();
    }

    // Makes the temporary file with `mode`, and with the owner and group of
    // `owner` when given (a file of another user saved by the superuser
    // stays that user's).
    bool open(const QByteArray& target, mode_t mode, const struct stat* owner)
    {
        m_target = target;
        m_temporary = SaveTemporaries::nameTemplate(target, ::getpid());
        m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
        if (m_fd < 0)
            return failed(errno);
        m_created = true;
        SaveTemporaries::holdWriterLock(m_fd);
        if (owner)
            keepOwner(*owner);
        // Unbuffered: every write reaches the system at once, so that a write
        // it takes only part of comes back to the writer, who hands on the
        // rest and so learns the system's reason (a buffer's flush would
        // report such a write without one).
        if (::fchmod(m_fd, mode) != 0 ||
            !m_file.open(m_fd, QIODevice::WriteOnly | QIODevice::Unbuffered))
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
    void keepOwner(const struct stat& owner)
    {
        if (owner.st_uid == ::geteuid() && owner.st_gid == ::getegid())
            return;
        // Only the superuser may give a file away; anyone may give it a group
        // they belong to. What cannot be kept stays the saver's own, as a new
        // file of the saver's would be, and the permissions apply to that.
        if (::fchown(m_fd, owner.st_uid, owner.st_gid) == 0)
            return;
        [[maybe_unused]] const int groupKept = ::fchown(m_fd, uid_t(-1), owner.st_gid);
    }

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
    // A new file is the teacher's alone; an existing one keeps its bits and
    // its owner.
    mode_t mode = S_IRUSR | S_IWUSR;
    struct stat status = {};
    const struct stat* owner = nullptr;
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
        if (S_ISREG(status.st_mode)) {
            mode = status.st_mode & 07777;
            owner = &status;
        }
    }
    if (options.ownerOnly)
        mode = S_IRUSR | S_IWUSR;

    SaveTemporaries::removeLeftovers(target);
    TemporaryFileSteps steps;
    if (!steps.open(target, mode, owner)) {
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
            return writeAllBytes(device, bytes, writeError);
        },
        error, options);
}

bool saveBytesAtomically(const QString& path, const QByteArray& bytes, QString* error,
                         const SaveOptions& options)
{
    return saveBytesAtomically(QFile::encodeName(path), bytes, error, options);
}

bool writeAllBytes(QIODevice& device, QByteArrayView bytes, QString* error)
{
    // A device that takes part of a write and gives no reason (a file on a
    // disk that filled up during the write) is handed the rest: the next
    // write then fails with the system's reason. Two writes in a row that
    // take nothing are a refusal too.
    qsizetype written = 0;
    int idle = 0;
    while (written < bytes.size()) {
        const qint64 n = device.write(bytes.data() + written, bytes.size() - written);
        if (n < 0 || (n == 0 && ++idle == 2)) {
            setError(error, device.errorString());
            return false;
        }
        if (n > 0)
            idle = 0;
        written += qsizetype(n);
    }
    return true;
}
