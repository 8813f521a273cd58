#include "FileStamp.h"

#include "CompactSheet.h"
#include "RegularFile.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>

#include <sys/stat.h>

namespace {

qint64 nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The hash of the whole file, read in pieces so that a large sheet is never
// held twice; empty when it cannot be read to its end.
QByteArray contentHash(const QString& path)
{
    QFile file;
    if (!openRegularFile(file, path, nullptr))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return QByteArray();
    return hash.result();
}

} // namespace

FileStamp FileStamp::status(const QString& path)
{
    FileStamp stamp;
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return stamp;
    if (!S_ISREG(status.st_mode)) {
        stamp.m_state = State::NotRegular;
        return stamp;
    }
    stamp.m_state = State::Regular;
    stamp.m_device = status.st_dev;
    stamp.m_inode = status.st_ino;
    stamp.m_size = status.st_size;
    stamp.m_modified = nanoseconds(status.st_mtim);
    stamp.m_changed = nanoseconds(status.st_ctim);
    return stamp;
}

FileStamp FileStamp::take(const QString& path)
{
    FileStamp stamp = status(path);
    if (stamp.m_state == State::Regular)
        stamp.m_hash = contentHash(path);
    return stamp;
}

bool FileStamp::sameStatus(const FileStamp& other) const
{
    return m_state == other.m_state && m_device == other.m_device && m_inode == other.m_inode &&
           m_size == other.m_size && m_modified == other.m_modified && m_changed == other.m_changed;
}

bool FileStamp::matches(const QString& path)
{
    FileStamp now = status(path);
    if (now.m_state != m_state)
        return false;
    if (m_state != State::Regular || sameStatus(now))
        return true;
    // A file that could not be read, or another size, has changed; the
    // same size leaves it to the content.
    if (m_hash.isEmpty() || now.m_size != m_size)
        return false;
    now.m_hash = contentHash(path);
    if (now.m_hash != m_hash)
        return false;
    *this = now;
    return true;
}

void FileStamp::write(CompactWriter& out) const
{
    out.put(quint8(m_state));
    out.put(m_device);
    out.put(m_inode);
    out.put(m_size);
    out.put(m_modified);
    out.put(m_changed);
    out.put(quint32(m_hash.size()));
    out.putBytes(m_hash);
}

FileStamp FileStamp::read(CompactReader& in)
{
    FileStamp stamp;
    const quint8 state = in.take<quint8>();
    if (state > quint8(State::Regular))
        in.fail(QStringLiteral("a file's stamp has the state %1").arg(state));
    stamp.m_state = State(std::min(state, quint8(State::Regular)));
    stamp.m_device = in.take<quint64>();
    stamp.m_inode = in.take<quint64>();
    stamp.m_size = in.take<qint64>();
    stamp.m_modified = in.take<qint64>();
    stamp.m_changed = in.take<qint64>();
    // A hash is empty (the file could not be read) or of its one size.
    const quint32 hashSize = in.take<quint32>();
    if (hashSize != 0 && hashSize != 32)
        in.fail(QStringLiteral("a file's stamp has a hash of %1 bytes").arg(hashSize));
    else
        stamp.m_hash = in.takeBytes(hashSize).toByteArray();
    return stamp;
}
