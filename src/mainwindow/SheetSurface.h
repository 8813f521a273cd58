#pragma once

#include <QPoint>
#include <QWidget>

class GlyphGrid;

// The window's client area under the menu bar: the controls sit on it at
// fixed pixel positions, and it shows the grid canvas at (150, 0) and the
// bottom canvas at (150, 315). A mouse press on the surface itself (not on
// a control) is reported with its position.
class SheetSurface : public QWidget
{
    Q_OBJECT
public:
    explicit SheetSurface(QWidget* parent = nullptr);

    // The canvases to show; they stay owned by the caller.
    void setGlyphGrid(const GlyphGrid* grid) { m_grid = grid; }
    // Clears the surface and copies the canvases to it now.
    void showCanvases();

signals:
    void pressed(QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const GlyphGrid* m_grid = nullptr;
};
