#pragma once

#include "ScoreCell.h"
#include "SheetFigures.h"
#include "WindowLayout.h"

#include <QImage>

// What the refresh draws into the two canvases, in the terms of the grid:
// visible column c (0 = the first visible assignment) and grid row r
// (1..20, row 0 holds the assignment numbers). The glyph renderer does the
// drawing.
class GridDrawing
{
public:
    // Loads the glyphs and the canvases of the layout. A missing bitmap
    // leaves its glyph or canvas without a picture.
    void load(const WindowLayout& layout);
    void release();

    // Blanks every score cell and total cell of rows 1..22.
    void blankGrid();
    void drawAssignmentNumber(int column, int number);
    void drawScoreCell(int column, int row, const ScoreCell& cell);
    // The total columns of every visible student row, the assignment
    // average rows and the class totals row.
    void drawFigures(const SheetFigures& figures, int topStudent, int leftAssignment,
                     int assignmentCount);

    const QImage& gridCanvas() const { return m_grid; }
    const QImage& bottomCanvas() const { return m_bottom; }

private:
    WindowLayout m_layout;
    QImage m_grid;
    QImage m_bottom;
};
