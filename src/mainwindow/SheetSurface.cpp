#include "SheetSurface.h"

#include "GlyphGrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

SheetSurface::SheetSurface(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    // A click on the surface gives the keys to its focus proxy, the grid;
    // Tab never stops here.
    setFocusPolicy(Qt::ClickFocus);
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

void SheetSurface::wheelEvent(QWheelEvent* event)
{
    if (!m_students || !m_assignments) {
        QWidget::wheelEvent(event);
        return;
    }
    // The bar gets the wheel as if the pointer were over it. Shift only
    // chooses the bar here: the bars would read it as "a page at a time".
    const QPoint angle = event->angleDelta();
    const bool sideways = std::abs(angle.x()) > std::abs(angle.y());
    QScrollBar* bar =
        (event->modifiers() & Qt::ShiftModifier) || sideways ? m_assignments : m_students;
    QWheelEvent forwarded(bar->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                          event->pixelDelta(), angle, event->buttons(),
                          event->modifiers() & ~Qt::ShiftModifier, event->phase(),
                          event->inverted(), event->source());
    QApplication::sendEvent(bar, &forwarded);
    event->setAccepted(forwarded.isAccepted());
}
