#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

// Readers of the program take regular files only. A FIFO, a socket, a
// device or a folder is refused at once, before it is opened for reading,
// so that nothing waits on a pipe or reads a device without end. A symbolic
// link is followed to what it points to, which must be a regular file.

// The reason given for such a file, without its name: callers name it.
inline const QString notRegularFileReason = QStringLiteral("it is not a regular file");

// Opens the regular file at `nativePath` (the file system's own bytes, for
// names that are not valid in the locale's encoding) into `file`, read only.
// On failure returns false and *error holds the system's reason.
bool openRegularFile(QFile& file, const QByteArray& nativePath, QString* error);
bool openRegularFile(QFile& file, const QString& path, QString* error);

// The first `maxBytes` bytes of a regular file (all of it when negative), or
// nothing with *error saying why.
std::optional<QByteArray> readRegularFile(const QByteArray& nativePath, qint64 maxBytes,
                                          QString* error);
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* error);
