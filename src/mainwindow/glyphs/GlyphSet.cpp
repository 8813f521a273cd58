/*
 * Maps digits, blanks and letters to positions in one table of bitmaps and fills that table
 * through a locator supplied by the caller. The index arithmetic and the order of the names in
 * fileName() have to agree, because load() stores a picture under its name's position.
 */
#include "GlyphSet.h"

#include <QDir>
#include <QFileInfo>

GlyphSet::FileLocator GlyphSet::folderLocator(const QString& folder)
{
    // The folder is captured by value, so the locator can outlive the caller's string.
    return [folder](const QString& fileName) {
        const QString path = QDir(folder).filePath(fileName);
        return QFileInfo::exists(path) ? path : QString();
    };
}

QString GlyphSet::fileName(int index)
{
    static const char* const names[count] = {
        "0.bmp",  "1.bmp",  "2.bmp",  "3.bmp",  "4.bmp",  "5.bmp",  "6.bmp",  "7.bmp",  "8.bmp",
        "9.bmp",  "A.bmp",  "B.bmp",  "C.bmp",  "D.bmp",  "E.bmp",  "F.bmp",  "DP.bmp", "00.bmp",
        "11.bmp", "22.bmp", "33.bmp", "44.bmp", "55.bmp", "66.bmp", "77.bmp", "88.bmp", "99.bmp",
        "_.bmp",  "__.bmp", "AA.bmp", "BB.bmp", "CC.bmp", "DD.bmp", "EE.bmp", "FF.bmp",
    };
    return index >= 0 && index < count ? QString::fromLatin1(names[index]) : QString();
}

int GlyphSet::digit(int digit, RowStyle style)
{
    // Digit 5 shaded gives 22, which is 55.bmp. A blankCell has to be sorted out beforehand, since
    // -1 would give 16, the decimal point.
    return style == RowStyle::Shaded ? digit + 17 : digit;
}

int GlyphSet::blank(RowStyle style)
{
    return style == RowStyle::Shaded ? 28 : 27;
}

int GlyphSet::letter(QChar letter, RowStyle style)
{
    if (letter < QLatin1Char('A') || letter > QLatin1Char('F'))
        return -1;
    // C gives 12 in the plain style and 31 in the shaded one.
    const int plain = 10 + (letter.unicode() - 'A');
    return style == RowStyle::Shaded ? plain + 19 : plain;
}

int GlyphSet::letter(const QString& letter, RowStyle style)
{
    return letter.size() == 1 ? GlyphSet::letter(letter.front(), style) : -1;
}

void GlyphSet::load(const FileLocator& locate)
{
    for (int index = 0; index < count; ++index) {
        const QString path = locate(fileName(index));
        QImage image;
        if (!path.isEmpty() && image.load(path))
            image = image.convertToFormat(QImage::Format_RGB32);
        m_images[index] = image;
    }
}
