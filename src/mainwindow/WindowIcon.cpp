#include "WindowIcon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

QIcon windowIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The page with its shaded and plain rows and a column rule.
    painter.fillRect(3, 2, 26, 28, QColor(255, 255, 255));
    for (int y = 6; y < 30; y += 8)
        painter.fillRect(4, y, 24, 4, QColor(214, 226, 242));
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(12, 3, 12, 29);
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(3, 2, 25, 27);
    // The grade.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(200, 0, 0));
    painter.drawText(QRect(12, 6, 17, 22), Qt::AlignCenter, QStringLiteral("A"));
    painter.end();
    return QIcon(pixmap);
}
