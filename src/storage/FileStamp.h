#pragma once

#include <QByteArray>
#include <QString>

class CompactReader;
class CompactWriter;

// What a file was at one moment, kept to tell later whether another program
// has changed it since: whether it was there, where it lay on the disk
// (device and inode: a safe save puts a new file in place of the old one),
// its size, its modification and status-change times, and a hash of its
// content.
class FileStamp
{
public:
    // The file at `path` as it is now (a link is followed). A file that is
    // not there, is not a regular file or cannot be read is stamped as such.
    static FileStamp take(const QString& path);

    // True when the file at `path` still holds what it held when the stamp
    // was taken. When its size, place and times are all as they were, that
    // answers without reading it; when only its place or times moved (the
    // file was touched, or saved again with the same bytes) its content
    // decides, and the stamp takes the new place and times, so the next
    // check is quick again.
    bool matches(const QString& path);

    bool operator==(const FileStamp& other) const = default;

    // The stamp in a compact record (a recovery file keeps it), and back; a
    // record that cannot be a stamp fails the reader.
    void write(CompactWriter& out) const;
    static FileStamp read(CompactReader& in);

private:
    enum class State { Absent, NotRegular, Regular };

    // The stamp without the hash, from the file's status alone.
    static FileStamp status(const QString& path);
    bool sameStatus(const FileStamp& other) const;

    State m_state = State::Absent;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    qint64 m_size = 0;
    qint64 m_modified = 0; // nanoseconds since the epoch
    qint64 m_changed = 0;  // likewise
    QByteArray m_hash;     // empty when the file could not be read
};
