#include "Headings.h"

#include "ClickableLabel.h"
#include "WindowColours.h"

#include <QColor>
#include <QPalette>

namespace {

// The caption on light grey, or on red when `toggled`; the name and the hint
// a screen reader reads, saying the mode and what Space does.
void show(ClickableLabel* heading, const QString& caption, bool toggled, const QString& name,
          const QString& hint)
{
    heading->setText(caption);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::Window, toggled ? WindowColours::red : WindowColours::lightGrey);
    heading->setPalette(palette);
    heading->setToggled(toggled);
    // Set again unchanged, they would be announced as changed.
    if (heading->accessibleName() != name)
        heading->setAccessibleName(name);
    if (heading->accessibleDescription() != hint)
        heading->setAccessibleDescription(hint);
}

} // namespace

namespace Headings {

void showStudentHeading(ClickableLabel* heading, bool aliases)
{
    if (aliases)
        show(heading, studentAlias, true, QStringLiteral("Student Alias"),
             QStringLiteral("The students' aliases are shown. Space shows their names."));
    else
        show(heading, studentName, false, QStringLiteral("Student Name"),
             QStringLiteral("The students' names are shown. Space shows their aliases."));
}

void showNumberHeading(ClickableLabel* heading, bool ranks)
{
    if (ranks)
        show(heading, rank, true, QStringLiteral("SR, class ranks"),
             QStringLiteral("The class ranks are shown. Space shows the student numbers."));
    else
        show(heading, number, false, QStringLiteral("#, student numbers"),
             QStringLiteral("The student numbers are shown. Space shows the class ranks."));
}

} // namespace Headings
