#pragma once

#include <QByteArray>
#include <QJsonObject>

// A JSON object as the bytes of one of the program's JSON side files:
// UTF-8, indented, with every U+FEFF written as an escape. Qt's JSON reader
// drops a U+FEFF that starts a text, as if it were a byte-order mark;
// written as an escape, it stays, so what is read back is what was written.
QByteArray jsonFileBytes(const QJsonObject& object);
