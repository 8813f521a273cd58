#pragma once

#include <QString>

// Whether a text can be stored in one record of the program's files: texts
// are held there in Windows-1252, one byte per character, after a 2-byte
// length (126 bytes left in a record) or after a type code and a length
// (124 bytes left in a tagged text). The commands ask this where a text is
// typed, the record writer before it writes one, so both refuse the same
// texts.
namespace RecordText {
constexpr int maxTextBytes = 126;
constexpr int maxTaggedTextBytes = 124;

struct Fit
{
    enum class Problem { None, TooLong, NotInCodePage };

    Problem problem = Problem::None;
    int byteCount = 0;    // the text's length in Windows-1252, when it has one
    QString badCharacter; // the first character Windows-1252 lacks

    bool fits() const { return problem == Problem::None; }
};

// How `text` fares in a record that holds `maxBytes` bytes of text.
Fit check(const QString& text, int maxBytes);

// The text in Windows-1252; only meaningful for a text that check() passes.
QByteArray encode(const QString& text);
} // namespace RecordText
