/*
 * Turns a run of calls into indented JSON text, collected in m_buffer and handed to the sink in
 * pieces. m_hasEntries carries the layout: its size is the nesting depth, and its last element
 * tells whether a comma is due. key() and the value calls are linked by m_afterKey, since a value
 * after a key continues that line. Begin and end calls must be balanced, and finish() must come
 * last, because text below the piece size waits in the buffer until then.
 */
#include "JsonWriter.h"

#include <QByteArray>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <utility>

namespace {

constexpr size_t pieceSize = 1 << 16;
constexpr int blanksPerLevel = 4;

char hexDigit(unsigned value)
{
    return char(value < 10 ? '0' + value : 'a' + value - 10);
}

void appendUnicodeEscape(std::string& out, char16_t unit)
{
    out.append("\\u");
    out.push_back(hexDigit(unit >> 12 & 0xf));
    out.push_back(hexDigit(unit >> 8 & 0xf));
    out.push_back(hexDigit(unit >> 4 & 0xf));
    out.push_back(hexDigit(unit & 0xf));
}

} // namespace

JsonWriter::JsonWriter(Sink sink) : m_sink(std::move(sink))
{
    // The extra room takes the text that carries the buffer past pieceSize before it is flushed; a
    // longer text makes the string grow.
    m_buffer.reserve(pieceSize + 4096);
}

void JsonWriter::beginObject()
{
    openContainer('{');
}

void JsonWriter::endObject()
{
    closeContainer('}');
}

void JsonWriter::beginArray()
{
    openContainer('[');
}

void JsonWriter::endArray()
{
    closeContainer(']');
}

// Needs an open object, because back() must not be called on an empty vector. The indent follows
// the depth: a key of an object inside a list is at depth 2 and gets 8 blanks.
void JsonWriter::key(QStringView name)
{
    if (m_hasEntries.back())
        m_buffer.append(",\n");
    m_hasEntries.back() = true;
    m_buffer.append(m_hasEntries.size() * blanksPerLevel, ' ');
    m_buffer.push_back('"');
    writeEscaped(name);
    m_buffer.append("\": ");
    m_afterKey = true;
}

void JsonWriter::value(int number)
{
    beforeValue();
    char digits[16];
    // The longest int, -2147483648, takes 11 characters. to_chars adds no terminating zero, so the
    // length comes from its end pointer.
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    m_buffer.append(digits, size_t(end - digits));
    flushIfFull();
}

// A whole number up to 2^53, the range where a double holds every whole
// number, is written in digits ("1000000000000000", "0" for -0); any other
// finite number in its shortest form that reads back the same ("0.1",
// "1e+16").
void JsonWriter::value(double number)
{
    beforeValue();
    constexpr double wholeLimit = 9007199254740992.0; // 2^53
    // NaN and the infinities fail the limit test, so they never reach the conversion to qint64,
    // which is undefined for them.
    if (std::abs(number) <= wholeLimit && number == std::trunc(number)) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, qint64(number)).ptr;
        m_buffer.append(digits, size_t(end - digits));
    } else if (std::isfinite(number)) {
        m_buffer.append(
            QByteArray::number(number, 'g', QLocale::FloatingPointShortest).constData());
    } else {
        m_buffer.append("null");
    }
    flushIfFull();
}

void JsonWriter::value(QStringView text)
{
    beforeValue();
    m_buffer.push_back('"');
    writeEscaped(text);
    m_buffer.push_back('"');
    flushIfFull();
}

void JsonWriter::nullValue()
{
    beforeValue();
    m_buffer.append("null");
    flushIfFull();
}

bool JsonWriter::finish()
{
    // After a refusal the sink is not called again, and the result covers the whole document, not
    // just this last piece.
    if (!m_failed && !m_buffer.empty())
        m_failed = !m_sink(m_buffer.data(), qsizetype(m_buffer.size()));
    m_buffer.clear();
    return !m_failed;
}

// A value inside a list starts its own line; one after a key follows it.
void JsonWriter::beforeValue()
{
    // key() has already written the comma and the indent for this entry.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // No container is open, so this is the outermost value, which takes neither comma nor indent.
    if (m_hasEntries.empty())
        return;
    if (m_hasEntries.back())
        m_buffer.append(",\n");
    m_hasEntries.back() = true;
    m_buffer.append(m_hasEntries.size() * blanksPerLevel, ' ');
}

// beforeValue() has to run before the new level is pushed, as the bracket is itself an entry of
// the enclosing container and takes that one's comma and indent.
void JsonWriter::openContainer(char bracket)
{
    beforeValue();
    m_buffer.push_back(bracket);
    m_buffer.push_back('\n');
    m_hasEntries.push_back(false);
}

void JsonWriter::closeContainer(char bracket)
{
    // The level is popped before the indent is worked out, so the bracket lines up with the line
    // that opened it: closing a list at depth 2 gives 4 blanks. An empty container needs no
    // newline here, as openContainer() wrote one.
    const bool hadEntries = m_hasEntries.back();
    m_hasEntries.pop_back();
    if (hadEntries)
        m_buffer.push_back('\n');
    m_buffer.append(m_hasEntries.size() * blanksPerLevel, ' ');
    m_buffer.push_back(bracket);
    if (m_hasEntries.empty())
        m_buffer.push_back('\n');
    flushIfFull();
}

// UTF-8, with the quote, the backslash and the control characters escaped;
// a lone surrogate, which UTF-8 cannot hold, as \uXXXX.
void JsonWriter::writeEscaped(QStringView text)
{
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    while (at != end) {
        const char16_t unit = *at++;
        if (unit >= 0x20 && unit < 0x80 && unit != '"' && unit != '\\') {
            m_buffer.push_back(char(unit));
            continue;
        }
        // Left over below 0x80 are the quote, the backslash and the control characters under 0x20.
        if (unit < 0x80) {
            switch (unit) {
            case '"':
                m_buffer.append("\\\"");
                break;
            case '\\':
                m_buffer.append("\\\\");
                break;
            case '\b':
                m_buffer.append("\\b");
                break;
            case '\f':
                m_buffer.append("\\f");
                break;
            case '\n':
                m_buffer.append("\\n");
                break;
            case '\r':
                m_buffer.append("\\r");
                break;
            case '\t':
                m_buffer.append("\\t");
                break;
            default:
                appendUnicodeEscape(m_buffer, unit);
            }
            continue;
        }
        // Two bytes: U+00E9 becomes c3 a9.
        if (unit < 0x800) {
            m_buffer.push_back(char(0xc0 | unit >> 6));
            m_buffer.push_back(char(0x80 | (unit & 0x3f)));
            continue;
        }
        const bool high = unit >= 0xd800 && unit < 0xdc00;
        const bool low = unit >= 0xdc00 && unit < 0xe000;
        if (!high && !low) {
            m_buffer.push_back(char(0xe0 | unit >> 12));
            m_buffer.push_back(char(0x80 | (unit >> 6 & 0x3f)));
            m_buffer.push_back(char(0x80 | (unit & 0x3f)));
            continue;
        }
        // A high surrogate directly followed by a low one forms one code point of four bytes, and
        // both units are consumed: d83d de00 gives U+1F600, written f0 9f 98 80.
        if (high && at != end && *at >= 0xdc00 && *at < 0xe000) {
            const char32_t point = 0x10000 + ((char32_t(unit) - 0xd800) << 10) + (*at++ - 0xdc00);
            m_buffer.push_back(char(0xf0 | point >> 18));
            m_buffer.push_back(char(0x80 | (point >> 12 & 0x3f)));
            m_buffer.push_back(char(0x80 | (point >> 6 & 0x3f)));
            m_buffer.push_back(char(0x80 | (point & 0x3f)));
            continue;
        }
        appendUnicodeEscape(m_buffer, unit);
    }
}

// The buffer is cleared even after a refusal, so a caller that goes on writing does not pile up
// text.
void JsonWriter::flushIfFull()
{
    if (m_buffer.size() < pieceSize)
        return;
    if (!m_failed)
        m_failed = !m_sink(m_buffer.data(), qsizetype(m_buffer.size()));
    m_buffer.clear();
}
