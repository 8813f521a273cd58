#include "Headings.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

void Headings::show(QLabel* heading, const QString& caption, bool toggled)
{
    heading->setText(caption);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::Window, toggled ? QColor(255, 0, 0) : QColor(192, 192, 192));
    heading->setPalette(palette);
}
