#pragma once

#include "GradeSheet.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// The grade sheet file: 128-byte records holding the counts, the title, the
// cells (assignment by assignment), the students' names and aliases and the
// assignments' names and point values.

// Reads a sheet file. On failure returns false, *error says what is wrong
// ("the file is damaged: ..." and the like) and `sheet` is untouched.
bool readSheetFile(const QString& path, GradeSheet& sheet, QString* error);

// Replaces the file atomically with the sheet's records. On failure returns
// false with *error naming the problem (the field whose text does not fit, a
// disk that cannot be written) and the old file stays as it was.
bool writeSheetFile(const QString& path, const GradeSheet& sheet, QString* error);

// Writes the sheet's records to an open device (the writing step of
// writeSheetFile). A sheet with more than GradeSheet::maxCount students or
// assignments, or a text that does not fit its record, is refused with
// *error naming it; the device may then hold part of the records.
bool writeSheet(QIODevice& device, const GradeSheet& sheet, QString* error);

// The same encoding without a file, for tests, qlytool and fuzzing.
bool decodeSheet(const QByteArray& bytes, GradeSheet& sheet, QString* error);
bool encodeSheet(const GradeSheet& sheet, QByteArray& bytes, QString* error);
