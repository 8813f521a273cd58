#include "Headings.h"

#include "WindowColours.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

void Headings::show(QLabel* heading, const QString& caption, bool toggled)
{
    heading->setText(caption);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::Window, toggled ? WindowColours::red : WindowColours::lightGrey);
    heading->setPalette(palette);
}
