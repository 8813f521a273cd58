/*
 * Quotes a text whole up to 40 UTF-16 units; 41 become 40 and an ellipsis.
 */
#include "ReasonText.h"

QString namedInReason(const QString& text)
{
    constexpr int shown = 40;
    if (text.size() <= shown)
        return QStringLiteral("\u201c%1\u201d").arg(text);
    return QStringLiteral("\u201c%1\u2026\u201d").arg(text.left(shown));
}
