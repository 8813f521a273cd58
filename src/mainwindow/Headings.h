#pragma once

#include <QString>

class ClickableLabel;

// The two clickable headings of the grid: lblStudent shows names or
// aliases, lblSN student numbers or ranks. The window holds each heading's
// mode; these are the captions that show it, on light grey in the first
// mode and on red in the second, and what assistive technology reads.
namespace Headings {
inline const QString studentName = QStringLiteral("Student Name");
inline const QString studentAlias = QStringLiteral("Student Alias");
inline const QString number = QStringLiteral("#");
inline const QString rank = QStringLiteral("SR");

void showStudentHeading(ClickableLabel* heading, bool aliases);
void showNumberHeading(ClickableLabel* heading, bool ranks);
} // namespace Headings
