#pragma once

#include "ScoreCell.h"

#include <QString>

// The fixed-width cells of the Teacher Report chart. Every cell comes out at
// exactly its width, so the bars that close the cells always line up:
//
// - an assignment cell (3 wide) holds a text of 1 character as blank, text,
//   blank; of 2 characters as text, blank; of 3 as the text. An empty cell
//   is three blanks.
// - a number too long for its cell is shown rounded half up to a whole
//   number (7.25 shows 7, 112.5 in the % cell shows 113); a number still too
//   long, and only then, fills its cell with "*" (the cell overflowed).
// - a text that is not a number and is too long shows its first characters.
// - the Total (5), PP (4) and % (4) cells are right-aligned; the LG cell (2)
//   is a blank and the letter.
namespace ChartCells {

inline constexpr int nameWidth = 19;
inline constexpr int assignmentWidth = 3;
inline constexpr int totalWidth = 5;
inline constexpr int possibleWidth = 4;
inline constexpr int percentWidth = 4;

// The student's full name cut to 19 characters and padded on the right.
QString nameCell(const QString& name);
// A text in an assignment cell.
QString assignmentText(const QString& text);
// A number in an assignment cell (an assignment number or an average).
QString assignmentNumber(double value);
// A score cell in an assignment cell: "E" for excused, its number, its text.
QString scoreCell(const ScoreCell& cell);
// A number or number text right-aligned in `width` characters.
QString rightAligned(const QString& numberText, int width);
QString rightAligned(double value, int width);
// The letter-grade cell.
QString letterCell(const QString& letter);

} // namespace ChartCells
