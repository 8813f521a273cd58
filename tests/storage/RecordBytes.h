#pragma once

#include <QByteArray>

#include <initializer_list>

// Bytes of 128-byte records written as the hex of each record's meaningful
// start ("02 00 01 00"); the rest of each record is zero.
inline QByteArray records(std::initializer_list<const char*> starts)
{
    QByteArray bytes;
    for (const char* start : starts) {
        QByteArray record = QByteArray::fromHex(QByteArray(start).replace(' ', ""));
        record.resize(128, '\0');
        bytes += record;
    }
    return bytes;
}
