#pragma once

#include "TaggedValue.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

// Reads 128-byte records from bytes that are not trusted: every read takes
// the next record, checks that the value's bytes are there (a last record
// may be shorter than 128 bytes when its value fits) and that a text's
// length fits its record, and moves on one record whether it succeeds or
// not. Texts are read as Windows-1252.
class RecordReader
{
public:
    enum class Status {
        Ok,
        Missing, // the bytes end before the value does
        Invalid, // a text longer than its record, an unknown type code
    };

    explicit RecordReader(QByteArrayView bytes);

    Status readText(QString& text);
    Status readInt16(qint16& value);
    Status readTagged(TaggedValue& value);

    // The records the bytes hold, a shorter last record included.
    qint64 recordCount() const;

private:
    const char* take(qint64 length);
    Status readTextAt(const char* record, qint64 available, int maxBytes, QString& text);

    QByteArrayView m_bytes;
    qint64 m_next = 0; // the offset of the next record
    const char* m_record = nullptr;
    qint64 m_available = 0; // bytes of the current record that are present
    QStringDecoder m_decoder;
};
