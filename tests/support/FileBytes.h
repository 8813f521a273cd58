#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a file; an empty array when it cannot be read, so a file
// that is not there reads as empty.
QByteArray fileBytes(const QString& path);

// The bytes of a file that must be there: fails the running test when it
// cannot be read.
QByteArray existingFileBytes(const QString& path);

// Puts exactly `bytes` in the file at `path`, replacing what it held; fails
// the running test when it cannot.
void writeFileBytes(const QString& path, const QByteArray& bytes);
