#pragma once

#include "GlyphCanvas.h"

struct AssignmentFigures;
struct SheetFigures;

// The strip under the grid: the first row (shaded) holds each visible
// assignment's average score and the class totals, the second row (plain)
// each visible assignment's average percentage.
class BottomCanvas : public GlyphCanvas
{
public:
    static constexpr int canvasHeight = 30;

    BottomCanvas(const GlyphSet& glyphs, GridLayout layout);

    // Average score and average percentage under visible column `column`.
    void drawAssignmentAverages(int column, const AssignmentFigures& figures);
    // The class's average points earned, points possible and percentage and
    // its letter. With no students (no averages) the row keeps what it showed.
    void drawClassTotals(const SheetFigures& figures);
};
