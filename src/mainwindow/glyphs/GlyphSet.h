#pragma once

#include "RowStyle.h"

#include <QImage>
#include <QString>

#include <array>
#include <functional>

// The 35 small bitmaps the grid is drawn from: digits and the letters A to F
// in both row styles, the two blank cells and the decimal point.
//
// Index  0..9   "0.bmp".."9.bmp"    digits, plain style (8 x 12)
//       10..15  "A.bmp".."F.bmp"    letters, plain style
//       16      "DP.bmp"            decimal point, one style (2 x 2)
//       17..26  "00.bmp".."99.bmp"  digits, shaded style
//       27      "_.bmp"             blank cell, plain style
//       28      "__.bmp"            blank cell, shaded style
//       29..34  "AA.bmp".."FF.bmp"  letters, shaded style
class GlyphSet
{
public:
    static constexpr int count = 35;
    static constexpr int decimalPoint = 16;
    static constexpr int glyphWidth = 8;
    static constexpr int glyphHeight = 12;
    static constexpr int pointSize = 2;

    // Gives the full path of one of the program's files from its name, or the
    // empty text when there is none (programDataFile() fits).
    using FileLocator = std::function<QString(const QString& fileName)>;
    // A locator that looks in one folder.
    static FileLocator folderLocator(const QString& folder);

    static QString fileName(int index);
    static int digit(int digit, RowStyle style);     // 0..9 or 17..26
    static int blank(RowStyle style);                // 27 or 28
    static int letter(QChar letter, RowStyle style); // 10..15 or 29..34; -1 for other texts
    static int letter(const QString& letter, RowStyle style); // the same for a one-letter text

    // Reads every glyph file. A file that is missing or unreadable is not
    // reported: its glyph stays empty and drawing it leaves no mark.
    void load(const FileLocator& locate);

    // The glyph's picture; a null image when its file could not be read.
    const QImage& image(int index) const { return m_images[index]; }

private:
    std::array<QImage, count> m_images;
};
