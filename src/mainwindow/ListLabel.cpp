/*
 * Paints a label's text one line at a time, each in a strip of the same height, so the line
 * spacing comes from the pitch and not from the font.
 */
#include "ListLabel.h"

#include <QPainter>
#include <QStringList>

ListLabel::ListLabel(int linePitch, QWidget* parent) : QLabel(parent), m_linePitch(linePitch) {}

void ListLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event); // the border only; the lines are drawn below
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    const QRect area = contentsRect().adjusted(1, 0, -1, 0);
    const QStringList lines = text().split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // With a pitch of 14, the third line (i = 2) starts 28 pixels below the top of the
        // contents.
        const QRect line(area.left(), area.top() + int(i) * m_linePitch, area.width(), m_linePitch);
        if (line.top() > area.bottom())
            break;
        painter.drawText(line, int(alignment()), lines[i]);
    }
}
