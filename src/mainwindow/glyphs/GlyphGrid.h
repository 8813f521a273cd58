#pragma once

#include "BottomCanvas.h"
#include "GlyphSet.h"
#include "GridCanvas.h"
#include "GridLayout.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class GradeSheet;
class QPainter;
struct SheetFigures;

// The glyph set and the two canvases of the main window, with the drawing of
// a refresh. Students and assignments are given by the teacher's numbers as
// the scroll bars hold them: `topStudent` is the number of the student in
// the first grid row and `leftAssignment` that of the first visible column
// (both 1 or more when the sheet has any; 0 when it has none).
class GlyphGrid
{
public:
    static constexpr QPoint gridPosition{150, 0};
    static constexpr QPoint bottomPosition{150, 315};

    explicit GlyphGrid(GridLayout layout = GridLayout::normal());
    GlyphGrid(const GlyphGrid&) = delete;
    GlyphGrid& operator=(const GlyphGrid&) = delete;

    static QString gridFileName(GridLayout layout);   // "Graph.bmp" or "GraphS.bmp"
    static QString bottomFileName(GridLayout layout); // "GraphBottom.bmp" or "GraphBottomS.bmp"

    // Reads the two backgrounds of the layout and the 35 glyphs. Missing
    // files are not reported; what they would have drawn stays undrawn.
    void load(const GlyphSet::FileLocator& locate);

    GridLayout layout() const { return m_layout; }
    const GlyphSet& glyphs() const { return m_glyphs; }
    GridCanvas& grid() { return m_grid; }
    const GridCanvas& grid() const { return m_grid; }
    BottomCanvas& bottom() { return m_bottom; }
    const BottomCanvas& bottom() const { return m_bottom; }

    // The refresh's drawing, each step on its own, in the refresh's order:
    // Puts both canvases back to their backgrounds, so that nothing of an
    // earlier sheet (numbers of vanished columns, old totals, slivers of
    // wider figures) stays on screen.
    void clearCanvases();
    // Blanks the score cells and total columns of every student row (rows
    // below the canvas leave no mark); row 0, the assignment numbers, stays.
    void blankGrid();
    // The numbers of the visible assignments above the grid; columns beyond
    // the last assignment keep what they showed. The refresh skips this step
    // while the assignment list is empty (its first line is 0).
    void drawAssignmentNumbers(int assignmentCount, int leftAssignment);
    // Every visible score cell (nothing without students or assignments).
    // With `blanksShownBlank` (blanks that are not graded yet) a blank cell
    // is drawn blank, not as the 0 it would count as.
    void drawScoreCells(const GradeSheet& sheet, int topStudent, int leftAssignment,
                        bool blanksShownBlank = false);
    // What the recalculation draws: each student's row, in student order,
    // the averages of the visible assignments and the class totals. The
    // figures come from recalcSheet for the same sheet.
    void drawFigures(const SheetFigures& figures, int topStudent, int leftAssignment);

    // The lines of the rank column: the ranks of the students shown from
    // `topStudent` on, one per grid row, at most 20 (an empty line for a
    // student not graded yet); none without students.
    static QStringList rankList(const SheetFigures& figures, int topStudent);

    // Copies both canvases to the window surface: the grid at gridPosition,
    // the strip at bottomPosition. A canvas without a picture paints nothing.
    void paint(QPainter& painter) const;

private:
    GridLayout m_layout;
    GlyphSet m_glyphs;
    GridCanvas m_grid;
    BottomCanvas m_bottom;
};
