#include "SaveTemporaries.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray marker = QByteArrayLiteral(".saving-");
constexpr int randomLength = 6;
// The longest the marker, a process id (at most 10 digits), the dash and the
// random letters make together.
constexpr qsizetype longestSuffix = 8 + 10 + 1 + randomLength;

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The target's name as the temporary names begin with it, cut to leave room
// for the rest within a file name's length limit.
QByteArray namePrefix(const QByteArray& target)
{
    const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
    return name.left(NAME_MAX - longestSuffix) + marker;
}

bool isRandomLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool writerIsGone(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary file `name` of the folder `folder` when it is a
// regular file that nobody holds the writer's lock of. The file is locked
// while it is removed, so that no writer can take it up in between.
void removeUnlocked(int folder, const char* name)
{
    struct stat named = {};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
        return;
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened = {};
    if (::fstat(fd, &opened) == 0 && sameFile(opened, named) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // The name still leads to the file locked here.
        struct stat again = {};
        if (::fstatat(folder, name, &again, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(again, opened))
            ::unlinkat(folder, name, 0);
    }
    ::close(fd);
}

} // namespace

namespace SaveTemporaries {

QByteArray nameTemplate(const QByteArray& target, pid_t pid)
{
    const QByteArray folder = folderOf(target);
    const QByteArray prefix =
        namePrefix(target) + QByteArray::number(pid) + '-' + QByteArray(randomLength, 'X');
    if (target.lastIndexOf('/') < 0)
        return prefix;
    return (folder == "/" ? QByteArray() : folder) + '/' + prefix;
}

pid_t writerOf(const QByteArray& fileName, const QByteArray& target)
{
    const QByteArray prefix = namePrefix(target);
    if (!fileName.startsWith(prefix))
        return 0;
    const QByteArray rest = fileName.mid(prefix.size());
    const qsizetype dash = rest.indexOf('-');
    if (dash < 1 || dash > 10 || rest.size() != dash + 1 + randomLength)
        return 0;
    pid_t pid = 0;
    for (qsizetype i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9')
            return 0;
        const long long next = pid * 10LL + (rest[i] - '0');
        if (next > INT_MAX)
            return 0;
        pid = pid_t(next);
    }
    for (qsizetype i = dash + 1; i < rest.size(); ++i) {
        if (!isRandomLetter(rest[i]))
            return 0;
    }
    return pid;
}

void holdWriterLock(int fd)
{
    ::flock(fd, LOCK_EX | LOCK_NB);
}

void removeLeftovers(const QByteArray& target)
{
    DIR* folder = ::opendir(folderOf(target).constData());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        const pid_t pid = writerOf(name, target);
        if (pid > 0 && writerIsGone(pid))
            removeUnlocked(::dirfd(folder), entry->d_name);
    }
    ::closedir(folder);
}

} // namespace SaveTemporaries
