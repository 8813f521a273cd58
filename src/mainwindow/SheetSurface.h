#pragma once

#include <QPoint>
#include <QWidget>

class GlyphGrid;
class QScrollBar;

// The window's client area under the menu bar: the controls sit on it at
// fixed pixel positions, and it shows the grid canvas at (150, 0) and the
// bottom canvas at (150, 315). A mouse press on the surface itself (not on
// a control) is reported with its position.
//
// The mouse wheel over the surface scrolls the students, Shift+wheel (or a
// sideways wheel) the assignments, through the bars themselves, so their
// change handlers redraw the sheet as a drag of the bar does. The keys are
// the grid's (ScoreGrid), which lies over the grid canvas.
class SheetSurface : public QWidget
{
    Q_OBJECT
public:
    explicit SheetSurface(QWidget* parent = nullptr);

    // The canvases to show; they stay owned by the caller.
    void setGlyphGrid(const GlyphGrid* grid) { m_grid = grid; }
    // The bars the wheel moves; they stay owned by the caller.
    void setScrollBars(QScrollBar* students, QScrollBar* assignments)
    {
        m_students = students;
        m_assignments = assignments;
    }
    // Clears the surface and copies the canvases to it now.
    void showCanvases();

signals:
    void pressed(QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    const GlyphGrid* m_grid = nullptr;
    QScrollBar* m_students = nullptr;
    QScrollBar* m_assignments = nullptr;
};
