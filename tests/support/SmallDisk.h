#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

// A real, small file system for the tests of a full disk: a tmpfs of
// `sizeOption` ("256k") mounted on a temporary folder. Mounting takes the
// superuser; where it cannot be done, skipReason() says why and the test
// skips. Unmounted when it goes.
class SmallDisk
{
public:
    explicit SmallDisk(const char* sizeOption = "256k")
    {
        if (::geteuid() != 0) {
            m_skipReason = QStringLiteral("mounting a small tmpfs needs the superuser");
            return;
        }
        const QByteArray options = QByteArrayLiteral("size=") + sizeOption;
        const QByteArray where = QFile::encodeName(m_mountPoint.path());
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, options.constData()) != 0) {
            m_skipReason = QStringLiteral("a tmpfs could not be mounted here (%1)")
                               .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_mountPoint.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    const QString& skipReason() const { return m_skipReason; }
    QString path() const { return m_mountPoint.path(); }
    QString filePath(const QString& name) const { return QDir(path()).filePath(name); }

    qint64 freeBytes() const
    {
        struct statvfs status = {};
        if (::statvfs(QFile::encodeName(path()).constData(), &status) != 0)
            return -1;
        return qint64(status.f_bavail) * qint64(status.f_frsize);
    }

    // Fills the disk with a file of zeros, as dd would, until at most
    // `leftFree` bytes are free (0: the disk is full).
    void fill(qint64 leftFree = 0)
    {
        const int fd = ::open(QFile::encodeName(filePath(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0)
            return;
        static const char zeros[4096] = {};
        while (freeBytes() > leftFree) {
            const qint64 room = freeBytes() - leftFree;
            if (::write(fd, zeros, size_t(std::min<qint64>(room, sizeof zeros))) <= 0)
                break;
        }
        ::close(fd);
    }

private:
    QTemporaryDir m_mountPoint;
    bool m_mounted = false;
    QString m_skipReason;
};
