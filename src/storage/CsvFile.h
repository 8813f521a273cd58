#pragma once

#include "ProgressReport.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Csv {

// The most of a CSV file that an import reads. Planning holds less than
// four times the file, so a file at the limit stays within a few hundred
// MiB; a larger one is refused before it is read, and a file that grows past
// the limit while it is read (one that another program keeps writing) stops
// being read there.
inline constexpr qint64 maxFileBytes = qint64(64) << 20;

// The bytes of the CSV file at `path` (a regular file only), read in pieces,
// each piece told to `progress` (bytes read of the file's size). A file
// larger than maxFileBytes is refused with *error naming the limit; one
// that cannot be read with the system's reason. When `progress` asks to
// stop, nothing is returned and *error is empty.
std::optional<QByteArray> readFile(const QString& path, QString* error,
                                   const ProgressReport& progress = {});

} // namespace Csv
