#pragma once

#include "TaggedValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

// Reads 128-byte records from bytes that are not trusted: every read takes
// the next record, checks that the value's bytes are there (a last record
// may be shorter than 128 bytes when its value fits) and that a text's
// length fits its record, and moves on one record whether it succeeds or
// not. Texts are read as Windows-1252.
//
// The records come from bytes in memory, or from a device read piece by
// piece, so that a large file is never held whole.
class RecordReader
{
public:
    enum class Status {
        Ok,
        Missing, // the bytes end before the value does
        Invalid, // a text longer than its record, an unknown type code
    };

    explicit RecordReader(QByteArrayView bytes);
    // Reads at most `limit` bytes of `device`, from where it stands.
    RecordReader(QIODevice& device, qint64 limit);

    Status readText(QString& text);
    Status readInt16(qint16& value);
    Status readTagged(TaggedValue& value);

    // True when reading the device failed (as opposed to its ending).
    bool deviceFailed() const { return m_deviceFailed; }

private:
    const char* take(qint64 length);
    void loadNextPiece();
    Status readTextAt(const char* record, qint64 available, int maxBytes, QString& text);

    QIODevice* m_device = nullptr;
    qint64 m_deviceLeft = 0; // bytes of the device still to be read
    bool m_deviceFailed = false;
    QByteArray m_piece;     // the piece of the device read last
    QByteArrayView m_bytes; // the bytes at hand
    qint64 m_next = 0;      // the offset of the next record in m_bytes
    const char* m_record = nullptr;
    qint64 m_available = 0; // bytes of the current record that are present
};
