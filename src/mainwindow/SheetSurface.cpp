#include "SheetSurface.h"

#include "GlyphGrid.h"

#include <QMouseEvent>
#include <QPainter>

SheetSurface::SheetSurface(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void SheetSurface::showCanvases()
{
    repaint();
}

void SheetSurface::paintEvent(QPaintEvent*)
{
    if (!m_grid)
        return;
    QPainter painter(this);
    m_grid->paint(painter);
}

void SheetSurface::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed(event->position());
}
