#pragma once

#include "GlyphSet.h"
#include "RowStyle.h"

#include <QPainter>

// Copies glyphs into a canvas picture, each as a plain copy of the glyph's
// top-left 8 x 12 (or 2 x 2) pixels. Does nothing when the canvas has no
// picture; a glyph without a picture leaves no mark.
class GlyphPen
{
public:
    GlyphPen(QImage& canvas, const GlyphSet& glyphs);

    bool isActive() const { return m_painter.isActive(); }

    void glyph(int index, int x, int y);
    void blank(int x, int y, RowStyle style) { glyph(GlyphSet::blank(style), x, y); }
    // A number field of `cells` cells 8 pixels apart (see NumberField).
    void numberField(int value, int cells, int blankable, int x, int y, RowStyle style);

private:
    const GlyphSet& m_glyphs;
    QPainter m_painter;
};
