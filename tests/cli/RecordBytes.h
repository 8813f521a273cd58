#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Files of 128-byte records, written byte by byte so that the tests do not
// lean on the writer they check. Each record is given by its meaningful
// bytes; the rest of the record is filled with `padding`.
QByteArray recordFile(const std::vector<QByteArray>& records, char padding = '\0');

// Record builders: a text (2-byte length and Windows-1252 bytes), a 16-bit
// integer, and the tagged values of the sheet cells and settings.
QByteArray textRecord(const QByteArray& windows1252);
QByteArray int16Record(qint16 value);
QByteArray taggedWhole(qint16 value);
QByteArray taggedReal(double value);
QByteArray taggedText(const QByteArray& windows1252);
QByteArray taggedSingle(float value);
QByteArray taggedEmpty();

// The one-student sheet: title Math, Ann (alias A), Quiz worth 10, and the
// given cell.
std::vector<QByteArray> oneStudentSheet(const QByteArray& cell);

// True when `file` is exactly as many records long as `records` and each
// record starts with its meaningful bytes; the padding is not compared.
bool sameMeaningfulBytes(const QByteArray& file, const std::vector<QByteArray>& records);
