#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

// The window's client area under the menu bar: the controls sit on it at
// fixed pixel positions, and it shows the grid canvas at (150, 0) and the
// bottom canvas at (150, 315). A mouse press on the surface itself (not on
// a control) is reported with its position.
class SheetSurface : public QWidget
{
    Q_OBJECT
public:
    static constexpr QPoint gridOrigin{150, 0};
    static constexpr QPoint bottomOrigin{150, 315};

    explicit SheetSurface(QWidget* parent = nullptr);

    // The canvases to show; they stay owned by the caller.
    void setCanvases(const QImage* grid, const QImage* bottom);
    // Copies the canvases to the window now.
    void showCanvases();

signals:
    void pressed(QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const QImage* m_grid = nullptr;
    const QImage* m_bottom = nullptr;
};
