#include "SheetSurface.h"

#include "GlyphGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

SheetSurface::SheetSurface(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    // A click on the grid gives it the keys; Tab never stops here.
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

void SheetSurface::keyPressEvent(QKeyEvent* event)
{
    using Action = QAbstractSlider::SliderAction;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!m_students || !m_assignments || (modifiers & ~Qt::ShiftModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    QScrollBar* pageBar = shift ? m_assignments : m_students;
    const auto move = [event](QScrollBar* bar, Action action) {
        event->accept();
        bar->triggerAction(action);
    };
    switch (event->key()) {
    case Qt::Key_Up:
        return move(m_students, Action::SliderSingleStepSub);
    case Qt::Key_Down:
        return move(m_students, Action::SliderSingleStepAdd);
    case Qt::Key_Left:
        return move(m_assignments, Action::SliderSingleStepSub);
    case Qt::Key_Right:
        return move(m_assignments, Action::SliderSingleStepAdd);
    case Qt::Key_PageUp:
        return move(pageBar, Action::SliderPageStepSub);
    case Qt::Key_PageDown:
        return move(pageBar, Action::SliderPageStepAdd);
    case Qt::Key_Home:
        return move(pageBar, Action::SliderToMinimum);
    case Qt::Key_End:
        return move(pageBar, Action::SliderToMaximum);
    default:
        QWidget::keyPressEvent(event);
    }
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
