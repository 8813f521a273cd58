#pragma once

#include "GradeSheet.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstring>
#include <type_traits>

// The whole content of a grade sheet in a compact byte form: the counts, the
// title, the students, the assignments and every cell with its kind, down to
// the bits of real numbers. Unlike the sheet file it holds any text whole
// (any length, any character), so a sheet that cannot be saved yet can still
// be kept exactly.
//
// A cell takes a kind byte and its value (a whole number 2 bytes, a real
// number 8, a text its length and one byte per character for Latin-1 texts,
// two otherwise). Numbers are in the machine's byte order: the form is read
// back on the machine that wrote it.

// Appends values to a byte buffer that grows by doubling and is cut to size
// at the end.
class CompactWriter
{
public:
    explicit CompactWriter(QByteArray& bytes, qsizetype expected = 0);

    // Cuts the buffer to what was written and frees the rest.
    void finish();

    template <typename T> void put(T value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(room(sizeof value), &value, sizeof value);
    }
    void putText(const QString& text);
    void putBytes(QByteArrayView bytes);

private:
    char* room(qsizetype count);

    QByteArray& m_bytes;
    qsizetype m_used = 0;
};

// Reads values back, checking each against the bytes that are left: a
// reader that runs out, or meets a value that cannot be, fails and stays
// failed, and every later value reads as zero or empty.
class CompactReader
{
public:
    explicit CompactReader(QByteArrayView bytes) : m_bytes(bytes) {}

    template <typename T> T take()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        if (const char* at = consume(sizeof value))
            std::memcpy(&value, at, sizeof value);
        return value;
    }
    QString takeText();
    QByteArrayView takeBytes(qsizetype count);

    // Fails the reader with a reason of its own.
    void fail(const QString& reason);

    bool failed() const { return !m_reason.isEmpty(); }
    const QString& reason() const { return m_reason; }
    qsizetype remaining() const { return m_bytes.size() - m_at; }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    const char* consume(qsizetype count);

    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    QString m_reason;
};

void writeCompactSheet(CompactWriter& out, const GradeSheet& sheet);
// Reads a sheet written by writeCompactSheet. False with the reader failed
// (its reason says what is wrong) when the bytes do not hold one; `sheet` is
// then left as it was. No more is allocated than the bytes can fill.
bool readCompactSheet(CompactReader& in, GradeSheet& sheet);

// The sheet alone as its own buffer, and back.
QByteArray encodeCompactSheet(const GradeSheet& sheet);
bool decodeCompactSheet(QByteArrayView bytes, GradeSheet& sheet, QString* error);
