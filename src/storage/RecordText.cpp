#include "RecordText.h"

#include <array>

namespace {

// The characters of the bytes 0x80..0x9F; from 0xA0 on the code page is
// Latin-1. The five bytes the code page leaves unassigned stand for the C1
// controls of their number, as the system's converter (ICU) decodes them, so
// a file reads as it did when that converter read it; the tests hold the
// table against it. The encoding is worked out from this decoding, so every
// text written reads back as it was.
constexpr std::array<char16_t, 32> windows1252Specials = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
};

char16_t characterOf(uchar byte)
{
    return byte >= 0x80 && byte < 0xa0 ? windows1252Specials[byte - 0x80] : char16_t(byte);
}

// The Windows-1252 byte of `c`, or -1 when the code page lacks it.
int byteOf(QChar c)
{
    if (c.unicode() < 0x80 || (c.unicode() >= 0xa0 && c.unicode() <= 0xff))
        return c.unicode();
    for (int i = 0; i < int(windows1252Specials.size()); ++i) {
        if (windows1252Specials[size_t(i)] == c.unicode())
            return 0x80 + i;
    }
    return -1;
}

} // namespace

namespace RecordText {

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = characterOf(uchar(bytes[i]));
    return text;
}

Fit check(const QString& text, int maxBytes, QByteArray* bytes)
{
    Fit fit;
    fit.length = int(text.size());
    // One byte per character, so a text longer than the limit cannot fit
    // whatever it holds.
    if (text.size() > maxBytes) {
        fit.problem = Fit::Problem::TooLong;
        return fit;
    }
    QByteArray encoded;
    if (bytes)
        encoded.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = byteOf(text[i]);
        if (byte < 0) {
            fit.problem = Fit::Problem::NotInCodePage;
            // A character beyond the BMP is named whole, not by half.
            const bool pair =
                text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            fit.badCharacter = text.mid(i, pair ? 2 : 1);
            return fit;
        }
        if (bytes)
            encoded[i] = char(byte);
    }
    if (bytes)
        *bytes = std::move(encoded);
    return fit;
}

} // namespace RecordText
