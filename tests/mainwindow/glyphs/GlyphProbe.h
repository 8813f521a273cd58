#pragma once

#include "GlyphGrid.h"
#include "QtPrinters.h"

#include <QImage>
#include <QString>

#include <memory>
#include <ostream>

// Helpers that look at canvas pixels through the glyph images themselves.

QString assetsFolder();

// A glyph grid loaded from the committed bitmaps.
std::unique_ptr<GlyphGrid> loadedGrid(GridLayout layout);

// True when the glyph's whole picture sits in `canvas` with its top-left
// corner at (x, y).
bool shows(const QImage& canvas, int x, int y, const QImage& glyph);

// The pixels of `canvas` in `area` are those of `reference` in the same area.
bool sameArea(const QImage& canvas, const QImage& reference, const QRect& area);

// What a row of cells 8 pixels apart shows, one character per cell: a digit,
// a letter, '_' for the row style's blank, '?' for anything else.
QString cellsShown(const GlyphSet& glyphs, const QImage& canvas, int x, int y, int cells,
                   RowStyle style);
QString cellsShownAt(const GlyphSet& glyphs, const QImage& canvas, const std::vector<int>& xs,
                     int y, RowStyle style);

// Readable test names and failure messages.
inline void PrintTo(const GridLayout& layout, std::ostream* out)
{
    *out << (layout.isCompact() ? "compact" : "normal");
}
