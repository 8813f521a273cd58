/*
 * Loads a grid from the bitmap folder and turns canvas pixels back into text, so a test can
 * compare what was drawn with a plain string. cellsShown works out the x of each cell,
 * cellsShownAt tries the glyphs of one row style at each x, and shows decides by exact pixel
 * comparison. The caller must pass the style the row is drawn in, since no other style is tried.
 */
#include "GlyphProbe.h"

#include <vector>

QString assetsFolder()
{
    return QStringLiteral(QUILLERY_ASSETS_DIR);
}

std::unique_ptr<GlyphGrid> loadedGrid(GridLayout layout)
{
    auto grid = std::make_unique<GlyphGrid>(layout);
    grid->load(GlyphSet::folderLocator(assetsFolder()));
    return grid;
}

bool shows(const QImage& canvas, int x, int y, const QImage& glyph)
{
    // A null image has no pixels, so without this the loops would find no difference and report a
    // match anywhere.
    if (glyph.isNull())
        return false;
    for (int dy = 0; dy < glyph.height(); ++dy)
        for (int dx = 0; dx < glyph.width(); ++dx)
            if (!canvas.valid(x + dx, y + dy) ||
                canvas.pixel(x + dx, y + dy) != glyph.pixel(dx, dy))
                return false;
    return true;
}

bool sameArea(const QImage& canvas, const QImage& reference, const QRect& area)
{
    // The bottom and right of a QRect are inclusive, hence <=; an empty area counts as equal.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (canvas.pixel(x, y) != reference.pixel(x, y))
                return false;
    return true;
}

QString cellsShownAt(const GlyphSet& glyphs, const QImage& canvas, const std::vector<int>& xs,
                     int y, RowStyle style)
{
    QString shown;
    for (int x : xs) {
        QChar cell = QLatin1Char('?');
        if (shows(canvas, x, y, glyphs.image(GlyphSet::blank(style))))
            cell = QLatin1Char('_');
        for (int d = 0; d <= 9 && cell == QLatin1Char('?'); ++d)
            if (shows(canvas, x, y, glyphs.image(GlyphSet::digit(d, style))))
                cell = QChar(u'0' + d);
        for (char16_t letter = u'A'; letter <= u'F' && cell == QLatin1Char('?'); ++letter)
            if (shows(canvas, x, y, glyphs.image(GlyphSet::letter(QChar(letter), style))))
                cell = QChar(letter);
        shown.append(cell);
    }
    return shown;
}

QString cellsShown(const GlyphSet& glyphs, const QImage& canvas, int x, int y, int cells,
                   RowStyle style)
{
    std::vector<int> xs;
    // For x = 303 and four cells this gives 303, 311, 319 and 327.
    for (int k = 0; k < cells; ++k)
        xs.push_back(x + 8 * k);
    return cellsShownAt(glyphs, canvas, xs, y, style);
}
