/*
 * Cuts a text by code points while stepping through its UTF-16 units.
 */
#include "TextCut.h"

QString leftCodePoints(const QString& text, qsizetype count)
{
    qsizetype end = 0;
    for (qsizetype taken = 0; end < text.size() && taken < count; ++taken) {
        // A lone surrogate counts as one character; the size test keeps end + 1 inside the text.
        const bool pair =
            text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.left(end);
}
