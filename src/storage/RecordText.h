#pragma once

#include "RecordFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Whether a text can be stored in one record of the program's files: texts
// are held there in Windows-1252, one byte per character, in at most
// RecordFormat::maxTextBytes bytes (maxTaggedTextBytes for a tagged text).
// The record writer asks this before it writes a text and the commands ask
// it where a text is typed, so both refuse exactly the same texts.
namespace RecordText {

struct Fit
{
    enum class Problem { None, TooLong, NotInCodePage };

    Problem problem = Problem::None;
    int length = 0;       // the text's length in characters (= bytes when it fits)
    QString badCharacter; // NotInCodePage: the first character Windows-1252 lacks

    bool fits() const { return problem == Problem::None; }
};

// How `text` fares in a record that holds `maxBytes` bytes of text. A text
// that fits is also encoded into *bytes when that is given.
Fit check(const QString& text, int maxBytes, QByteArray* bytes = nullptr);

// The text of bytes in Windows-1252. Every byte stands for one character.
QString decode(QByteArrayView bytes);

} // namespace RecordText
