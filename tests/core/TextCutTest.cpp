#include "TextCut.h"

#include <gtest/gtest.h>

// Cuts count whole code points: a character of two UTF-16 units is kept or
// dropped whole.
TEST(TextCut, CutsWholeCodePoints)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
    const struct
    {
        QString text;
        qsizetype count;
        QString cut;
    } cases[] = {
        {"abcdef", 3, "abc"},
        {"abc", 5, "abc"},
        {"abc", 0, ""},
        {"ab" + emoji + "cd", 3, "ab" + emoji},
        {"ab" + emoji + "cd", 2, "ab"},
        {emoji + emoji, 1, emoji},
        {"a" + QString(QChar(0xD83D)) + "b", 2, "a" + QString(QChar(0xD83D))}, // a lone half
    };
    for (const auto& c : cases)
        EXPECT_EQ(leftCodePoints(c.text, c.count), c.cut) << c.text.toStdString() << c.count;
}
