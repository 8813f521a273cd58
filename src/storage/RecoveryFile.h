#pragma once

#include "SheetDocument.h"
#include "SheetStamps.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

// A recovery file: the open sheet with its unsaved changes, as the window
// had it at its last change, kept in the per-user data folder so that a
// window that ends without saving (killed, crashed, a power cut) loses
// nothing. It holds everything needed to rebuild the document exactly
// without the sheet's own file.
//
// The file is a header, records and a checksum:
//
//   "QLYRECOV"            8 bytes
//   version               4 bytes, 1
//   length of records     8 bytes
//   records               each a 2-byte tag, an 8-byte length and its bytes
//   SHA-256               32 bytes, of everything before it
//
// in the machine's byte order (the file is read where it was written). Each
// record appears once, in any order: the document's ties to its file, the
// time of the last change, the stamps of the sheet's files (absent when the
// sheet has none), the sheet, the roster and the grading policy, each with
// what became of its side file. A file that is cut short, has a byte changed, holds a record twice,
// lacks one or holds one that cannot be is refused whole.

// What a recovery file holds.
struct RecoveryData
{
    // The document as the window held it; it had unsaved changes.
    SheetDocument document;
    // When the last change it holds was made.
    QDateTime changedAt;
    // The sheet's file and its side files as the window last read or wrote
    // them; empty while the sheet has no file of its own (never saved, or a
    // new sheet).
    SheetStamps stamps;
};

// The largest recovery file read; a sheet of every student and assignment
// the window can hold is far smaller.
inline constexpr qint64 maxRecoveryFileBytes = qint64(1) << 30;

QByteArray encodeRecovery(const RecoveryData& data);
// False with *error saying what is wrong ("it was cut short", "its checksum
// does not match its content") when the bytes are not a whole recovery file.
bool decodeRecovery(QByteArrayView bytes, RecoveryData& data, QString* error);

// The records alone, without header and checksum, and their reader; the
// reader checks every record (for the fuzz target, which cannot forge a
// checksum).
QByteArray encodeRecoveryRecords(const RecoveryData& data);
bool decodeRecoveryRecords(QByteArrayView records, RecoveryData& data, QString* error);
// The header and checksum around records.
QByteArray frameRecoveryRecords(QByteArrayView records);

// Saves the recovery file through the program's safe save, readable by its
// owner alone; a link in its place is replaced, never followed.
bool writeRecoveryFile(const QString& path, const RecoveryData& data, QString* error);
// Reads a recovery file: a regular file only (a FIFO, a device or a folder is
// refused without waiting on it), at most maxRecoveryFileBytes.
bool readRecoveryFile(const QString& path, RecoveryData& data, QString* error);
