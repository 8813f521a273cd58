/*
 * Turns 128-byte records back into values, one record per call. A read calls take, which steps to
 * the next record, fetching a new piece first when the records come from a device and the bytes at
 * hand are used up; the read then decodes what lies at the record's start. The current record and
 * its count of present bytes are shared state that the next take replaces. Values must be asked
 * for in the order they were written, since an untagged record does not tell its type.
 */
#include "RecordReader.h"

#include "RecordFormat.h"
#include "RecordText.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {
quint16 getUInt16(const char* at)
{
    return quint16(uchar(at[0]) | (uchar(at[1]) << 8));
}

// Gathers the bytes into a 64-bit number, lowest first, and gives the value that bit pattern: the
// bytes FE FF read as a qint16 make 0xFFFE, which is -2.
template <typename T> T getLittleEndian(const char* at)
{
    quint64 bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        bits |= quint64(uchar(at[i])) << (8 * i);
    T value;
    // This relies on a little-endian host, where the low bytes of bits come first in memory.
    std::memcpy(&value, &bits, sizeof(T));
    return value;
}
} // namespace

namespace {
// A device is read in pieces of whole records.
constexpr qint64 pieceSize = 512 * RecordFormat::recordSize;
} // namespace

RecordReader::RecordReader(QByteArrayView bytes) : m_bytes(bytes) {}

RecordReader::RecordReader(QIODevice& device, qint64 limit) : m_device(&device), m_deviceLeft(limit)
{
}

// Replaces the bytes at hand, all of them used, by the next piece of the
// device.
void RecordReader::loadNextPiece()
{
    const qint64 wanted = std::min(pieceSize, m_deviceLeft);
    // Room for the piece and no more, which a resize alone would double.
    if (m_piece.capacity() < wanted)
        m_piece.reserve(qsizetype(wanted));
    m_piece.resize(qsizetype(wanted));
    qint64 got = 0;
    while (got < wanted) {
        // A device may give less than asked, so the loop goes on until the piece is full, the
        // device ends (0) or it fails (negative).
        const qint64 n = m_device->read(m_piece.data() + got, wanted - got);
        if (n <= 0) {
            m_deviceFailed = n < 0;
            // With nothing left, take does not ask the device again; the subtraction after the
            // loop may bring this below zero, which counts the same.
            m_deviceLeft = 0;
            break;
        }
        got += n;
    }
    m_deviceLeft -= got;
    m_piece.truncate(qsizetype(got));
    // The view is set anew for each piece, as resizing may have moved the bytes it pointed to.
    m_bytes = m_piece;
    m_next = 0;
}

// Moves to the next record; the record's bytes when at least `length` of
// them are present, else null.
const char* RecordReader::take(qint64 length)
{
    if (m_device && m_next >= m_bytes.size() && m_deviceLeft > 0)
        loadNextPiece();
    const qint64 start = m_next;
    m_next += RecordFormat::recordSize;
    const qint64 size = m_bytes.size();
    // With 300 bytes at hand the records start at 0, 128 and 256, and the last one has 44 bytes.
    m_available = start < size ? std::min<qint64>(size - start, RecordFormat::recordSize) : 0;
    m_record = m_available > 0 ? m_bytes.data() + start : nullptr;
    return m_available >= length ? m_record : nullptr;
}

RecordReader::Status RecordReader::readTextAt(const char* at, qint64 available, int maxBytes,
                                              QString& text)
{
    if (available < 2)
        return Status::Missing;
    const int length = getUInt16(at);
    // Tested before the bytes present, so an impossible length is Invalid even in a record that is
    // also cut short.
    if (length > maxBytes)
        return Status::Invalid;
    if (available < 2 + length)
        return Status::Missing;
    const char* bytes = at + 2;
    const bool ascii = std::none_of(bytes, bytes + length, [](char c) { return uchar(c) >= 0x80; });
    text = ascii ? QString::fromLatin1(bytes, length)
                 : RecordText::decode(QByteArrayView(bytes, length));
    return Status::Ok;
}

RecordReader::Status RecordReader::readText(QString& text)
{
    // Asking for 0 bytes leaves the checks to readTextAt, which returns Missing for a null record
    // before touching it.
    take(0);
    return readTextAt(m_record, m_available, RecordFormat::maxTextBytes, text);
}

RecordReader::Status RecordReader::readInt16(qint16& value)
{
    const char* record = take(2);
    if (!record)
        return Status::Missing;
    value = getLittleEndian<qint16>(record);
    return Status::Ok;
}

RecordReader::Status RecordReader::readTagged(TaggedValue& value)
{
    const char* record = take(2);
    if (!record)
        return Status::Missing;
    const quint16 code = getUInt16(record);
    const char* at = record + 2;
    const qint64 available = m_available - 2;
    // Set before the value is checked, so the code is known even when the result is Missing or
    // Invalid.
    value.code = code;
    switch (code) {
    case RecordFormat::Empty:
        break;
    case RecordFormat::Whole:
        if (available < 2)
            return Status::Missing;
        value.whole = getLittleEndian<qint16>(at);
        break;
    case RecordFormat::Single:
        if (available < 4)
            return Status::Missing;
        value.single = getLittleEndian<float>(at);
        break;
    case RecordFormat::Real:
        if (available < 8)
            return Status::Missing;
        value.real = getLittleEndian<double>(at);
        break;
    case RecordFormat::Text: {
        const Status status =
            readTextAt(at, available, RecordFormat::maxTaggedTextBytes, value.text);
        if (status != Status::Ok)
            return status;
        break;
    }
    default:
        return Status::Invalid;
    }
    return Status::Ok;
}
