/*
 * Turns mouse presses and plain Space into one clicked signal. Neither changes the mode: that
 * happens in setToggled, which emits no click and so cannot loop back.
 */
#include "ClickableLabel.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void ClickableLabel::setToggled(bool toggled)
{
    if (toggled == m_toggled)
        return;
    m_toggled = toggled;
    QAccessible::State changed;
    // This marks which state changed, not its new value, so it is true when switching off too.
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit clicked();
}

void ClickableLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !(event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    // In a label 100 wide the lines fall on pixels 2 and 97.
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
}
