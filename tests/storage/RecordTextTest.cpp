/*
 * Checks the way of a text into Windows-1252 bytes and back. RecordText::check measures a text
 * against the code page and a byte limit, reports the outcome as a Fit and fills a byte array when
 * given one; RecordText::decode goes the other way. The second test joins the two by sending all
 * 256 byte values through both.
 */
#include "RecordText.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {

using Problem = RecordText::Fit::Problem;

// The rule that both the writer and the commands apply to a typed text.
TEST(RecordText, FitsWhenWindows1252HoldsItWithinTheLimit)
{
    const QString omega(QChar(0x03A9));
    // One character in two QChars; badCharacter has to hold both, not half of the pair.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case
    {
        const char* what;
        QString text;
        int maxBytes;
        Problem problem;
        QString badCharacter;
    };
    const Case cases[] = {
        {"empty", QString(), 126, Problem::None, QString()},
        {"126 letters", QString(126, 'a'), 126, Problem::None, QString()},
        {"127 letters", QString(127, 'a'), 126, Problem::TooLong, QString()},
        {"124 in a tagged text", QString(124, 'a'), 124, Problem::None, QString()},
        {"125 in a tagged text", QString(125, 'a'), 124, Problem::TooLong, QString()},
        {"126 accented letters", QString(126, QChar(0xE9)), 126, Problem::None, QString()},
        {"euro sign", QString::fromUtf8("5 €"), 126, Problem::None, QString()},
        {"Greek letter", "x" + omega + "y", 126, Problem::NotInCodePage, omega},
        {"character beyond the BMP", "ab" + emoji, 126, Problem::NotInCodePage, emoji},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Old content shows whether check replaces the array or appends to it: the empty text must
        // leave 0 bytes, not 3.
        QByteArray bytes("old");
        const RecordText::Fit fit = RecordText::check(c.text, c.maxBytes, &bytes);
        EXPECT_EQ(fit.problem, c.problem);
        EXPECT_EQ(fit.badCharacter, c.badCharacter);
        // The length counts QChars and is set for refused texts too: "ab" and the emoji make 4.
        EXPECT_EQ(fit.length, c.text.size());
        if (fit.fits()) {
            EXPECT_EQ(bytes.size(), c.text.size());
        }
    }
    QByteArray bytes;
    RecordText::check(QString::fromUtf8("é€"), 126, &bytes);
    EXPECT_EQ(bytes, QByteArray("\xE9\x80"));
}

} // namespace

// Every byte reads as the system's Windows-1252 converter (ICU) reads it,
// so a file reads as it always did; and every character read is written
// back as the byte it came from.
TEST(RecordText, DecodesEveryByteAsTheSystemConverterAndEncodesItBack)
{
    QStringDecoder system("windows-1252");
    // An int, because a char can never exceed 0xff and the loop would not end.
    for (int byte = 0; byte <= 0xff; ++byte) {
        SCOPED_TRACE(byte);
        const char c = char(byte);
        const QString decoded = RecordText::decode(QByteArrayView(&c, 1));
        EXPECT_EQ(decoded, system.decode(QByteArrayView(&c, 1)));
        QByteArray encoded;
        ASSERT_TRUE(RecordText::check(decoded, 1, &encoded).fits());
        EXPECT_EQ(encoded, QByteArray(1, c));
    }
    // One decoder served every byte, so this single check covers the whole loop.
    EXPECT_FALSE(system.hasError());
    EXPECT_EQ(RecordText::check(QStringLiteral("\u20ad"), 1).problem,
              RecordText::Fit::Problem::NotInCodePage);
}
