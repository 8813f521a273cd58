#pragma once

#include <QString>

// Hands `text` to a caller that asked for the reason of a failure; a caller
// that passes no error text gets none.
inline void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}
