#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// File system nodes that are not regular files, for the tests of readers
// and writers that must refuse them without waiting on them.
namespace FileNodes {

inline QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

inline bool makeFifo(const QString& path)
{
    return ::mkfifo(native(path).constData(), 0644) == 0;
}

// A listening-free Unix socket bound at `path`; the socket stays in place
// after its descriptor is closed.
inline bool makeSocket(const QString& path)
{
    const QByteArray name = native(path);
    sockaddr_un address = {};
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

inline bool makeLink(const QString& target, const QString& path)
{
    return ::symlink(native(target).constData(), native(path).constData()) == 0;
}

// What the name is (kind and inode), to see that a refused write left it.
struct Node
{
    mode_t kind = 0;
    ino_t inode = 0;
    bool operator==(const Node&) const = default;
};

inline Node nodeAt(const QString& path)
{
    struct stat status = {};
    if (::lstat(native(path).constData(), &status) != 0)
        return {};
    return {mode_t(status.st_mode & S_IFMT), status.st_ino};
}

} // namespace FileNodes
