#include "SheetSurface.h"

#include <QMouseEvent>
#include <QPainter>

SheetSurface::SheetSurface(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void SheetSurface::setCanvases(const QImage* grid, const QImage* bottom)
{
    m_grid = grid;
    m_bottom = bottom;
}

void SheetSurface::showCanvases()
{
    repaint();
}

void SheetSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_grid && !m_grid->isNull())
        painter.drawImage(gridOrigin, *m_grid);
    if (m_bottom && !m_bottom->isNull())
        painter.drawImage(bottomOrigin, *m_bottom);
}

void SheetSurface::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed(event->position());
}
