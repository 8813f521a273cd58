/*
 * Lays values out as 128-byte records in a buffer and passes the buffer to the device once it
 * reaches 64 KiB. A write checks m_problem, appends a zeroed record, fills in its start and ends
 * in flushIfFull, which calls finish when the buffer is full. The first problem sticks, so a
 * caller may write a whole series and look at the outcome once. The caller must end with finish,
 * or the records still in the buffer never reach the device.
 */
#include "RecordWriter.h"

#include "AtomicSave.h"
#include "RecordFormat.h"
#include "RecordText.h"
#include "ScoreCell.h"

#include <QIODevice>

#include <cstring>

namespace {
// Records are handed to the device in pieces of this size.
constexpr qsizetype flushSize = 64 * 1024;

void putUInt16(char* at, quint16 value)
{
    at[0] = char(value & 0xff);
    at[1] = char(value >> 8);
}

// Spreads the value's bit pattern over sizeof(T) bytes, lowest first, as RecordReader expects: the
// qint16 -2 becomes FE FF.
template <typename T> void putLittleEndian(char* at, T value)
{
    static_assert(sizeof(T) <= 8);
    quint64 bits = 0;
    // Fills the low bytes of bits, given a little-endian host; the rest stay zero.
    std::memcpy(&bits, &value, sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i)
        at[i] = char((bits >> (8 * i)) & 0xff);
}
} // namespace

RecordWriter::RecordWriter(QIODevice& device) : m_device(device)
{
    m_buffer.reserve(flushSize + RecordFormat::recordSize);
}

// The pointer holds only until the buffer next grows or is handed over, so a caller fills the
// record before it calls newRecord or flushIfFull.
char* RecordWriter::newRecord()
{
    const qsizetype start = m_buffer.size();
    m_buffer.resize(start + RecordFormat::recordSize, '\0');
    return m_buffer.data() + start;
}

// On refusal it keeps the limit or the character, which describeProblem later puts into its
// sentence.
bool RecordWriter::encodeText(const QString& text, int maxBytes, QByteArray& bytes)
{
    const RecordText::Fit fit = RecordText::check(text, maxBytes, &bytes);
    switch (fit.problem) {
    case RecordText::Fit::Problem::None:
        return true;
    case RecordText::Fit::Problem::TooLong:
        m_problem = Problem::TooLong;
        m_limit = maxBytes;
        return false;
    case RecordText::Fit::Problem::NotInCodePage:
        m_problem = Problem::NotInCodePage;
        m_badCharacter = fit.badCharacter;
        return false;
    }
    return false;
}

// An offset of 0 writes a plain text; an offset of 2 leaves room for the type code. A tagged "Ann"
// becomes 8, 0, 3, 0, the three letters and 121 zero bytes.
bool RecordWriter::writeTextAt(int offset, const QString& text, int maxBytes, quint16 code)
{
    if (m_problem != Problem::None)
        return false;
    // Encoding comes before newRecord, so a refused text leaves no half-filled record in the
    // buffer.
    if (!encodeText(text, maxBytes, m_textBytes))
        return false;
    char* record = newRecord();
    if (offset > 0)
        putUInt16(record, code);
    putUInt16(record + offset, quint16(m_textBytes.size()));
    std::memcpy(record + offset + 2, m_textBytes.constData(), size_t(m_textBytes.size()));
    return flushIfFull();
}

bool RecordWriter::writeText(const QString& text)
{
    return writeTextAt(0, text, RecordFormat::maxTextBytes, 0);
}

bool RecordWriter::writeTaggedText(const QString& text)
{
    return writeTextAt(2, text, RecordFormat::maxTaggedTextBytes, RecordFormat::Text);
}

// The record carries no type code, so the reader must know to call readInt16 here.
bool RecordWriter::writeInt16(qint16 value)
{
    if (m_problem != Problem::None)
        return false;
    putLittleEndian(newRecord(), value);
    return flushIfFull();
}

bool RecordWriter::writeTaggedWhole(qint16 value)
{
    if (m_problem != Problem::None)
        return false;
    char* record = newRecord();
    putUInt16(record, RecordFormat::Whole);
    putLittleEndian(record + 2, value);
    return flushIfFull();
}

bool RecordWriter::writeTaggedSingle(float value)
{
    if (m_problem != Problem::None)
        return false;
    char* record = newRecord();
    putUInt16(record, RecordFormat::Single);
    putLittleEndian(record + 2, value);
    return flushIfFull();
}

// Tags the cell by its kind, so that readTagged can tell what it holds from the record alone.
bool RecordWriter::writeCell(const ScoreCell& cell)
{
    if (m_problem != Problem::None)
        return false;
    switch (cell.kind()) {
    case ScoreCell::Kind::Empty:
        newRecord(); // code 0 and zero padding
        return flushIfFull();
    case ScoreCell::Kind::Whole:
        return writeTaggedWhole(cell.wholeValue());
    case ScoreCell::Kind::Real: {
        char* record = newRecord();
        putUInt16(record, RecordFormat::Real);
        putLittleEndian(record + 2, cell.realValue());
        return flushIfFull();
    }
    case ScoreCell::Kind::Text:
        return writeTaggedText(cell.textValue());
    }
    return false;
}

// True while there is room; otherwise the result of finish. A write can thus return false for a
// device failure although its own value fitted.
bool RecordWriter::flushIfFull()
{
    return m_buffer.size() < flushSize || finish();
}

// After an earlier problem this returns false and leaves the buffered records unsent. An empty
// buffer counts as success, so a second call does no harm.
bool RecordWriter::finish()
{
    if (m_problem != Problem::None)
        return false;
    if (m_buffer.isEmpty())
        return true;
    // A short write is retried, so that a full disk shows as the device's
    // error rather than as a silent short file.
    if (!writeAllBytes(m_device, m_buffer, nullptr)) {
        m_problem = Problem::DeviceFailed;
        return false;
    }
    m_buffer.clear();
    return true;
}

QString RecordWriter::describeProblem(const QString& field) const
{
    switch (m_problem) {
    case Problem::None:
        return QString();
    case Problem::TooLong:
        return QStringLiteral("%1 is too long to store (at most %2 characters)")
            .arg(field)
            .arg(m_limit);
    case Problem::NotInCodePage:
        // One arg call puts in both texts, so a "%2" within the field's name is not taken for a
        // placeholder.
        return QStringLiteral("%1 holds the character \u201c%2\u201d, which the file cannot store")
            .arg(field, m_badCharacter);
    case Problem::DeviceFailed:
        return QStringLiteral("the file could not be written (%1)").arg(m_device.errorString());
    }
    return QString();
}
