#include "RecordText.h"

#include <QStringDecoder>

#include <array>

namespace {

// The characters of the bytes 0x80..0xFF, as the reader decodes them. The
// encoding is worked out from the decoding, so every text written reads
// back as it was. (Qt's encoder is not used: in Qt 6.4 its error flag is not
// reliable once it has met one unencodable character.)
const std::array<char16_t, 128>& upperHalf()
{
    static const std::array<char16_t, 128> characters = [] {
        std::array<char16_t, 128> result{};
        QStringDecoder decoder("windows-1252");
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const char c = char(byte);
            const QString decoded = decoder.decode(QByteArrayView(&c, 1));
            result[byte - 0x80] = decoded.size() == 1 ? decoded[0].unicode() : char16_t(0xFFFD);
        }
        return result;
    }();
    return characters;
}

// The Windows-1252 byte of `c`, or -1 when the code page lacks it.
int byteOf(QChar c)
{
    if (c.unicode() < 0x80)
        return c.unicode();
    const std::array<char16_t, 128>& upper = upperHalf();
    for (int i = 0; i < 128; ++i) {
        if (upper[i] == c.unicode() && c.unicode() != 0xFFFD)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

namespace RecordText {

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
    QByteArray encoded(text.size(), Qt::Uninitialized);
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
        encoded[i] = char(byte);
    }
    if (bytes)
        *bytes = std::move(encoded);
    return fit;
}

} // namespace RecordText
