#pragma once

#include "GlyphCanvas.h"

class ScoreCell;
struct StudentFigures;

// The grid: row 0 with the assignment numbers, rows 1..20 with a student's
// score cells and four total columns each. Rows are screen rows, columns are
// visible columns counted from 0; a cell of row r lies at y = 14r + 2, a
// score cell of column c at x = 30c + 3. Rows outside 0..20 leave no mark.
class GridCanvas : public GlyphCanvas
{
public:
    static constexpr int canvasHeight = 296;
    static constexpr int rowCount = GridLayout::rowCount;

    GridCanvas(const GlyphSet& glyphs, GridLayout layout);

    static constexpr int rowPitch = 14;    // pixels from one grid row to the next
    static constexpr int columnPitch = 30; // from one score column to the next
    static constexpr int glyphHeight = 12;

    static int rowY(int row) { return rowPitch * row + 2; }
    static int columnX(int column) { return columnPitch * column + 3; }

    // Where a student's four figures are drawn on the canvas, before the
    // layout's extra width: points earned, points possible, percentage (with
    // the cells its point moves between) and letter grade.
    struct Span
    {
        int x;
        int width;
    };
    static constexpr Span figureSpans[4] = {{303, 32}, {341, 32}, {378, 28}, {420, 8}};
    // Three cells of a score.
    static constexpr int scoreWidth = 24;

    // Blank cells over every score cell and every total column of the row.
    void blankRow(int row);
    // An assignment number above column `column` (row 0), shaded, 0 all blank.
    void drawAssignmentNumber(int column, int number);
    // One score cell: "E" as blank, blank, E; any other cell as its number
    // (leading reading, rounded to whole), 0 showing as a single 0.
    void drawScoreCell(int row, int column, const ScoreCell& cell, bool blankShownBlank = false);
    // Points earned, points possible, percentage and letter of one student
    // (the percentage and letter blank for a student not graded yet). Also
    // blanks the percentage cells of the next row first.
    void drawStudentRow(int row, const StudentFigures& figures);
};
