/*
 * Turns student and assignment numbers, counted from 1, into canvas rows and columns and hands the
 * visible ones to the grid canvas or the bottom canvas. Both canvases refer to the one glyph set
 * held here. The drawing steps change only the off-screen pictures, and paint() then copies these
 * to the window. load() has to come first, because a canvas without a background skips its
 * drawing.
 */
#include "GlyphGrid.h"

#include "GradeSheet.h"
#include "SheetFigures.h"

#include <QPainter>

#include <algorithm>

// The canvases keep a reference to m_glyphs, which therefore has to be declared before them and
// live as long as they do.
GlyphGrid::GlyphGrid(GridLayout layout)
    : m_layout(layout), m_grid(m_glyphs, layout), m_bottom(m_glyphs, layout)
{
}

QString GlyphGrid::gridFileName(GridLayout layout)
{
    return layout.isCompact() ? QStringLiteral("GraphS.bmp") : QStringLiteral("Graph.bmp");
}

QString GlyphGrid::bottomFileName(GridLayout layout)
{
    return layout.isCompact() ? QStringLiteral("GraphBottomS.bmp")
                              : QStringLiteral("GraphBottom.bmp");
}

void GlyphGrid::load(const GlyphSet::FileLocator& locate)
{
    m_grid.load(locate(gridFileName(m_layout)));
    m_bottom.load(locate(bottomFileName(m_layout)));
    m_glyphs.load(locate);
}

void GlyphGrid::clearCanvases()
{
    // Restoring only shares the background's pixels again; the next drawing detaches the picture,
    // so the background stays as loaded.
    m_grid.restoreBackground();
    m_bottom.restoreBackground();
}

void GlyphGrid::blankGrid()
{
    // Rows 21 and 22 lie below the canvas and leave no mark.
    for (int row = 1; row <= GridCanvas::rowCount; ++row)
        m_grid.blankRow(row);
}

void GlyphGrid::drawAssignmentNumbers(int assignmentCount, int leftAssignment)
{
    for (int c = 0; c < m_layout.visibleColumns(); ++c) {
        const int j = leftAssignment + c;
        // Number 0 passes here, unlike in the score cells: its field comes out as three blank
        // cells.
        if (j >= 0 && j <= assignmentCount)
            m_grid.drawAssignmentNumber(c, j);
    }
}

// Grid places without a student or assignment are skipped, not blanked, so after scrolling the old
// cells have to be cleared before this runs.
void GlyphGrid::drawScoreCells(const GradeSheet& sheet, int topStudent, int leftAssignment,
                               bool blanksShownBlank)
{
    const int students = sheet.studentCount();
    const int assignments = sheet.assignmentCount();
    if (students == 0 || assignments == 0)
        return;
    for (int i = topStudent; i < topStudent + GridCanvas::rowCount && i <= students; ++i) {
        if (i < 1)
            continue;
        // With topStudent 5, student 5 lands in row 1 and student 24 in row 20.
        const int row = i - topStudent + 1;
        for (int c = 0; c < m_layout.visibleColumns(); ++c) {
            const int j = leftAssignment + c;
            if (j >= 1 && j <= assignments)
                m_grid.drawScoreCell(row, c, sheet.score(j - 1, i - 1), blanksShownBlank);
        }
    }
}

void GlyphGrid::drawFigures(const SheetFigures& figures, int topStudent, int leftAssignment)
{
    // Only the students of the canvas's rows, so drawing costs the same for
    // any number of students.
    const int students = int(figures.students.size());
    // The order has to be ascending: drawStudentRow() also blanks the percentage cells of the row
    // below, so going upwards would wipe percentages already drawn.
    for (int i = std::max(1, topStudent);
         i <= students && i - topStudent + 1 <= GridCanvas::rowCount; ++i)
        m_grid.drawStudentRow(i - topStudent + 1, figures.students[i - 1]);

    const int assignments = int(figures.assignments.size());
    for (int c = 0; c < m_layout.visibleColumns(); ++c) {
        const int j = leftAssignment + c;
        if (j >= 1 && j <= assignments)
            m_bottom.drawAssignmentAverages(c, figures.assignments[j - 1]);
    }

    m_bottom.drawClassTotals(figures);
}

QStringList GlyphGrid::rankList(const SheetFigures& figures, int topStudent)
{
    QStringList lines;
    const int students = int(figures.students.size());
    for (int i = topStudent; i < topStudent + GridCanvas::rowCount && i <= students; ++i)
        if (i >= 1)
            lines.append(figures.students[i - 1].graded
                             ? QString::number(figures.students[i - 1].rank)
                             : QString());
    return lines;
}

void GlyphGrid::paint(QPainter& painter) const
{
    m_grid.paint(painter, gridPosition);
    m_bottom.paint(painter, bottomPosition);
}
