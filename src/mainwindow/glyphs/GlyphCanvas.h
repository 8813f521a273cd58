#pragma once

#include "GlyphSet.h"
#include "GridLayout.h"

#include <QImage>
#include <QString>

class QPainter;

// An off-screen picture that glyphs are copied into. It starts as a
// background bitmap read once from a file and keeps every pixel drawn into
// it until something is drawn over it or the background is put back whole.
// When the background file cannot be read the canvas has no picture, every
// drawing into it is skipped and it paints nothing.
class GlyphCanvas
{
public:
    GlyphCanvas(const GlyphSet& glyphs, GridLayout layout, int height);
    virtual ~GlyphCanvas() = default;

    // Reads the background bitmap (no report when it is missing).
    void load(const QString& path);
    // Puts the background back over everything drawn since the load.
    void restoreBackground() { m_image = m_background; }

    const QImage& image() const { return m_image; }
    bool isNull() const { return m_image.isNull(); }
    GridLayout layout() const { return m_layout; }
    // The part of the canvas that is shown: (438 + extraWidth) x height.
    int width() const { return m_layout.canvasWidth(); }
    int height() const { return m_height; }

    // Copies the shown part of the canvas to `painter` with its top-left
    // corner at `position`, as a plain copy of equal size.
    void paint(QPainter& painter, const QPoint& position) const;

protected:
    // The canvas picture and the glyphs, for a GlyphPen.
    QImage& picture() { return m_image; }
    const GlyphSet& glyphs() const { return m_glyphs; }
    int extraWidth() const { return m_layout.extraWidth; }

private:
    const GlyphSet& m_glyphs;
    GridLayout m_layout;
    int m_height;
    QImage m_image;
    QImage m_background; // as loaded; shares its pixels with m_image until drawn on
};
