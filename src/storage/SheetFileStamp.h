#pragma once

#include <QByteArray>
#include <QString>

// What a sheet's file held at one moment (when the window read or wrote
// it), kept so that a later look can tell whether another program has
// changed it since: whether it was there, its size, its modification time
// and a hash of its content.
struct SheetFileStamp
{
    bool present = false;
    qint64 size = 0;
    qint64 modifiedMs = 0; // milliseconds since the epoch
    QByteArray hash;       // SHA-256 of the content; empty when it could not be read

    // The file at `path` as it is now (a link is followed). A file that is
    // not there, is not a regular file or cannot be read is stamped absent.
    static SheetFileStamp take(const QString& path);

    // True when the file at `path` still holds what it held: there or not
    // there alike, and with the same content. A file touched or saved again
    // with the same bytes has not changed.
    bool matches(const QString& path) const;

    bool operator==(const SheetFileStamp&) const = default;
};
