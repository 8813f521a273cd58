/*
 * Keeps a background bitmap in two images, one to draw on and one to restore from, and paints the
 * shown part of the first.
 */
#include "GlyphCanvas.h"

#include <QPainter>

GlyphCanvas::GlyphCanvas(const GlyphSet& glyphs, GridLayout layout, int height)
    : m_glyphs(glyphs), m_layout(layout), m_height(height)
{
}

void GlyphCanvas::load(const QString& path)
{
    QImage image;
    if (!path.isEmpty() && image.load(path))
        image = image.convertToFormat(QImage::Format_RGB32);
    // After a failed load this is a null image, so an earlier picture goes too.
    m_image = image;
    m_background = image;
}

void GlyphCanvas::paint(QPainter& painter, const QPoint& position) const
{
    if (m_image.isNull())
        return;
    const QRect shown = QRect(0, 0, width(), height()) & m_image.rect();
    painter.drawImage(position, m_image, shown);
}
