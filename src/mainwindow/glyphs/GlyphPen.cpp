/*
 * Draws glyphs and number fields through one QPainter that stays open on the canvas picture as
 * long as the pen lives, so a second pen on the same picture has to wait until the first is gone.
 */
#include "GlyphPen.h"

#include "NumberField.h"

GlyphPen::GlyphPen(QImage& canvas, const GlyphSet& glyphs) : m_glyphs(glyphs)
{
    if (!canvas.isNull()) {
        m_painter.begin(&canvas);
        // Source mode replaces the pixels underneath instead of blending with them.
        m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    }
}

void GlyphPen::glyph(int index, int x, int y)
{
    // The -1 that GlyphSet::letter() gives for other texts stops here, leaving the old pixels in
    // place.
    if (!m_painter.isActive() || index < 0 || index >= GlyphSet::count)
        return;
    const QImage& image = m_glyphs.image(index);
    if (image.isNull())
        return;
    const int size = index == GlyphSet::decimalPoint ? GlyphSet::pointSize : 0;
    const QRect source(0, 0, size ? size : GlyphSet::glyphWidth,
                       size ? size : GlyphSet::glyphHeight);
    m_painter.drawImage(QPoint(x, y), image, source & image.rect());
}

void GlyphPen::numberField(int value, int cells, int blankable, int x, int y, RowStyle style)
{
    const auto digits = NumberField::cells(value, cells, blankable);
    for (int k = 0; k < cells; ++k) {
        const int d = digits[k];
        glyph(d == NumberField::blankCell ? GlyphSet::blank(style) : GlyphSet::digit(d, style),
              x + GlyphSet::glyphWidth * k, y);
    }
}
