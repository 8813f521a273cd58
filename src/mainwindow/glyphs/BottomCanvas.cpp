#include "BottomCanvas.h"

#include "GlyphPen.h"
#include "Rounding.h"
#include "SheetFigures.h"

#include <cmath>
#include <limits>

namespace {

constexpr int averageY = 2;  // first row, shaded
constexpr int percentY = 16; // second row, plain

// An average as a whole number; one that is not a number shows as 0.
int whole(double value)
{
    if (!std::isfinite(value))
        return -1;
    const double rounded = roundHalfEven(value);
    if (rounded < 0 || rounded > std::numeric_limits<int>::max())
        return -1;
    return int(rounded);
}

} // namespace

BottomCanvas::BottomCanvas(const GlyphSet& glyphs, GridLayout layout)
    : GlyphCanvas(glyphs, layout, canvasHeight)
{
}

void BottomCanvas::drawAssignmentAverages(int column, const AssignmentFigures& figures)
{
    GlyphPen pen(picture(), glyphs());
    const int x = 30 * column + 3;
    pen.numberField(whole(figures.average), 3, 3, x, averageY, RowStyle::Shaded);
    pen.numberField(whole(figures.percent), 3, 3, x, percentY, RowStyle::Plain);
}

void BottomCanvas::drawClassTotals(const SheetFigures& figures)
{
    GlyphPen pen(picture(), glyphs());
    const int x0 = extraWidth();
    const auto& averages = figures.columnAverages;
    // Without students there are no averages; the row keeps its old figures.
    if (!averages[0])
        return;
    pen.numberField(*averages[0], 4, 3, 303 + x0, averageY, RowStyle::Shaded);
    if (!averages[1])
        return;
    pen.numberField(*averages[1], 4, 3, 341 + x0, averageY, RowStyle::Shaded);
    if (!averages[2])
        return;
    pen.numberField(*averages[2], 3, 3, 378 + x0, averageY, RowStyle::Shaded);
    pen.glyph(GlyphSet::letter(figures.classLetterGrade, RowStyle::Shaded), 420 + x0, averageY);
}
