#pragma once

#include "RecordFormat.h"

#include <QString>

// One tagged value as read from a record; only the member named by `code`
// carries meaning.
struct TaggedValue
{
    quint16 code = RecordFormat::Empty;
    qint16 whole = 0;
    float single = 0;
    double real = 0;
    QString text;
};
