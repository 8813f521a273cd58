/*
 * Assembles sheet files from bytes: the builders put a value behind its little-endian length or
 * tag, recordFile() pads each result to the fixed record size and joins them, and
 * sameMeaningfulBytes() compares a file with such a list.
 */
#include "RecordBytes.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr int recordSize = 128;

QByteArray littleEndian16(qint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

// No record may be longer than 128 bytes, or those after it would no longer start at multiples of
// 128.
QByteArray recordFile(const std::vector<QByteArray>& records, char padding)
{
    QByteArray file;
    for (const QByteArray& record : records)
        file += record + QByteArray(recordSize - record.size(), padding);
    return file;
}

QByteArray textRecord(const QByteArray& windows1252)
{
    return littleEndian16(qint16(windows1252.size())) + windows1252;
}

QByteArray int16Record(qint16 value)
{
    return littleEndian16(value);
}

QByteArray taggedWhole(qint16 value)
{
    return littleEndian16(2) + littleEndian16(value);
}

QByteArray taggedReal(double value)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(value, bytes.data());
    return littleEndian16(5) + bytes;
}

QByteArray taggedText(const QByteArray& windows1252)
{
    // Tag, length, characters: "E" becomes 08 00 01 00 45.
    return littleEndian16(8) + textRecord(windows1252);
}

QByteArray taggedSingle(float value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return littleEndian16(4) + bytes;
}

QByteArray taggedEmpty()
{
    return littleEndian16(0);
}

std::vector<QByteArray> oneStudentSheet(const QByteArray& cell)
{
    // The order is fixed; the cell is the fourth record.
    return {taggedWhole(1),    taggedWhole(1),  textRecord("Math"), cell,
            textRecord("Ann"), textRecord("A"), textRecord("Quiz"), int16Record(10)};
}

bool sameMeaningfulBytes(const QByteArray& file, const std::vector<QByteArray>& records)
{
    // With the size settled first, the loop below stays within the file.
    if (file.size() != qsizetype(records.size()) * recordSize)
        return false;
    for (size_t k = 0; k < records.size(); ++k) {
        if (file.mid(qsizetype(k) * recordSize, records[k].size()) != records[k])
            return false;
    }
    return true;
}
