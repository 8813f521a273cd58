#pragma once

#include <QString>

class QLabel;

// The two clickable headings of the grid: lblStudent shows names or
// aliases, lblSN student numbers or ranks. The window holds each heading's mode;
// these are the captions that show it.
namespace Headings {
inline const QString studentName = QStringLiteral("Student Name");
inline const QString studentAlias = QStringLiteral("Student Alias");
inline const QString number = QStringLiteral("#");
inline const QString rank = QStringLiteral("SR");

// Shows `caption` on light grey, or on red when `toggled` (the alias or rank mode).
void show(QLabel* heading, const QString& caption, bool toggled);
} // namespace Headings
