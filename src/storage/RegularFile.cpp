#include "RegularFile.h"

#include "ErrorText.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool openRegularFile(QFile& file, const QByteArray& nativePath, QString* error)
{
    // Looked at before it is opened: opening a FIFO for reading waits for a
    // writer, and opening a device may act on it.
    struct stat status = {};
    if (::stat(nativePath.constData(), &status) != 0) {
        setError(error, qt_error_string(errno));
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        setError(error, notRegularFileReason);
        return false;
    }
    // Opened without waiting and looked at again, in case the name was
    // replaced in between.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setError(error, qt_error_string(errno));
        return false;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        setError(error, notRegularFileReason);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        setError(error, file.errorString());
        return false;
    }
    return true;
}

bool openRegularFile(QFile& file, const QString& path, QString* error)
{
    return openRegularFile(file, QFile::encodeName(path), error);
}

std::optional<QByteArray> readRegularFile(const QByteArray& nativePath, qint64 maxBytes,
                                          QString* error)
{
    QFile file;
    if (!openRegularFile(file, nativePath, error))
        return std::nullopt;
    const QByteArray bytes = maxBytes < 0 ? file.readAll() : file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* error)
{
    return readRegularFile(QFile::encodeName(path), maxBytes, error);
}
