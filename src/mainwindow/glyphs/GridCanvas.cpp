#include "GridCanvas.h"

#include "GlyphPen.h"
#include "NumberField.h"
#include "Rounding.h"
#include "ScoreCell.h"
#include "SheetFigures.h"

#include <cmath>

namespace {

// A score as the whole number its cell shows; values the field cannot hold
// (negative, 1000 and up, not a number) come out as -1, which shows as 0.
int shownScore(double value)
{
    if (!std::isfinite(value))
        return -1;
    const double whole = roundHalfEven(value);
    return whole >= 0 && whole < 1000 ? int(whole) : -1;
}

} // namespace

GridCanvas::GridCanvas(const GlyphSet& glyphs, GridLayout layout)
    : GlyphCanvas(glyphs, layout, canvasHeight)
{
}

void GridCanvas::blankRow(int row)
{
    GlyphPen pen(picture(), glyphs());
    const RowStyle style = rowStyle(row);
    const int y = rowY(row);
    const int x0 = extraWidth();
    for (int c = 0; c < layout().visibleColumns(); ++c)
        for (int k = 0; k < 3; ++k)
            pen.blank(columnX(c) + 8 * k, y, style);
    for (int k = 0; k < 4; ++k) {
        pen.blank(306 + x0 + 8 * k, y, style);
        pen.blank(344 + x0 + 8 * k, y, style);
    }
    for (int k = 0; k < 3; ++k) {
        pen.blank(378 + x0 + 8 * k, y, style);
        pen.blank(382 + x0 + 8 * k, y, style);
    }
    pen.blank(420 + x0, y, style);
}

void GridCanvas::drawAssignmentNumber(int column, int number)
{
    GlyphPen pen(picture(), glyphs());
    // The number row is drawn in the shaded style.
    pen.numberField(number, 3, 3, columnX(column), rowY(0), RowStyle::Shaded);
}

void GridCanvas::drawScoreCell(int row, int column, const ScoreCell& cell, bool blankShownBlank)
{
    GlyphPen pen(picture(), glyphs());
    const RowStyle style = rowStyle(row);
    const int x = columnX(column);
    const int y = rowY(row);
    if (blankShownBlank && cell.isBlank()) {
        for (int place = 0; place < 3; ++place)
            pen.blank(x + 8 * place, y, style);
        return;
    }
    if (cell.isExcused()) {
        pen.blank(x, y, style);
        pen.blank(x + 8, y, style);
        pen.glyph(GlyphSet::letter(QLatin1Char('E'), style), x + 16, y);
        return;
    }
    pen.numberField(shownScore(cell.leadingValue()), 3, 2, x, y, style);
}

void GridCanvas::drawStudentRow(int row, const StudentFigures& figures)
{
    GlyphPen pen(picture(), glyphs());
    const RowStyle style = rowStyle(row);
    const int y = rowY(row);
    const int x0 = extraWidth();

    pen.numberField(figures.pointsEarned, 4, 3, figureSpans[0].x + x0, y, style);
    pen.numberField(figures.pointsPossible, 4, 3, figureSpans[1].x + x0, y, style);

    // The percentage of the next row may have had its third digit at
    // either place; its cells are cleared before this row's is drawn.
    const RowStyle nextStyle = rowStyle(row + 1);
    for (int k = 0; k < 3; ++k) {
        pen.blank(378 + x0 + 8 * k, rowY(row + 1), nextStyle);
        pen.blank(381 + x0 + 8 * k, rowY(row + 1), nextStyle);
    }
    // A student a grading policy has nothing to grade on yet has blank
    // percentage and letter fields: no digits, no point, no letter.
    if (!figures.graded) {
        for (int k = 0; k < 3; ++k) {
            pen.blank(378 + x0 + 8 * k, y, style);
            pen.blank(381 + x0 + 8 * k, y, style);
        }
        pen.blank(figureSpans[3].x + x0, y, style);
        return;
    }
    pen.glyph(GlyphSet::decimalPoint, 395 + x0, 14 * row + 12);

    // Below 100 % the digits are tens, ones and tenths, the tenth beside the
    // point; from 100 to 199.9 % the whole percentage, its last digit over
    // the point. Anything else shows no digits, only the point.
    const int perMille = figures.perMille;
    int value = -1;
    int thirdX = 397 + x0;
    if (perMille >= 0 && perMille < 1000) {
        value = perMille;
    } else if (perMille >= 1000 && perMille < 2000) {
        value = perMille / 10;
        thirdX = 394 + x0;
    }
    const auto digits = NumberField::cells(value, 3, perMille == 0 ? 0 : 3);
    const int percentX = figureSpans[2].x + x0;
    const int xs[3] = {percentX, percentX + 8, thirdX};
    for (int k = 0; k < 3; ++k)
        pen.glyph(digits[k] == NumberField::blankCell ? GlyphSet::blank(style)
                                                      : GlyphSet::digit(digits[k], style),
                  xs[k], y);

    pen.glyph(GlyphSet::letter(figures.letterGrade, style), figureSpans[3].x + x0, y);
}
