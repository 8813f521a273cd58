#pragma once

#include "GridCursor.h"
#include "GridLayout.h"
#include "GridTable.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

#include <optional>

class GradeSheet;
struct SheetFigures;

// The score grid as a control of its own: it lies over the grid canvas the
// sheet surface draws (at the same place and size) and draws nothing there
// itself but a focus frame around the keyboard cursor's cell, and that only
// while it has the focus and the keyboard has moved on it. So the designed
// drawing of the grid is untouched whenever the grid is left to the mouse.
//
// The grid takes the focus with Tab and on a click. Its keys move the cursor
// over the score cells and the four figures beside them: the arrows, Page
// Up and Page Down (a page of students; with Shift, of assignments), Home
// and End (the first and last assignment; with Ctrl, the first and last
// student). The shown part follows the cursor through the scroll bars, so
// the bars' change handlers redraw as a scroll by hand does. Enter or a
// typed score on a score cell asks for the entry box, Delete for the cell
// to be cleared; a press reports its position on the surface.
//
// For assistive technology the grid is a table of every cell of the sheet
// (see GridTable, GridAccessible.h); the cursor's cell has the focus.
class ScoreGrid : public QWidget
{
    Q_OBJECT
public:
    ScoreGrid(const GradeSheet& sheet, const SheetFigures& figures, QWidget* parent = nullptr);

    void setGridLayout(GridLayout layout);
    // The bars the cursor scrolls; they stay owned by the caller.
    void setScrollBars(QScrollBar* students, QScrollBar* assignments);
    // The label that shows the class average: the table's caption.
    void setCaptionLabel(QLabel* label) { m_caption = label; }
    QLabel* captionLabel() const { return m_caption; }
    // The number and name columns beside the grid (siblings of it), where
    // the rank and the row headers show.
    void setStudentColumns(QWidget* numbers, QWidget* names)
    {
        m_numberColumn = numbers;
        m_nameColumn = names;
    }

    GridTable table() const { return GridTable(m_sheet, m_figures); }
    const GridLayout& gridLayout() const { return m_layout; }
    GridView view() const { return m_view; }

    // After every refresh: the first student and assignment shown. The
    // cursor stays on the sheet and its frame follows.
    void showView(GridView view);
    // The sheet or its figures changed: assistive technology is told.
    void sheetChanged();

    // Whether the cursor's frame shows while the grid has the focus: from a
    // key on the grid or Tab into it, until the mouse presses on the sheet.
    void setFrameShown(bool shown);

    GridCursor cursor() const { return m_cursor; }
    // Puts the cursor on a cell (a cell opened for typing).
    void setCursor(const GridCursor& cursor);
    // Moves the cursor and scrolls its cell into view.
    void moveCursor(GridMove move);
    // Puts the cursor on a cell of the table (row and column from 0), scrolls
    // it into view and gives the grid the focus, as assistive technology
    // asks. False for a cell the cursor cannot stand on.
    bool focusCell(int row, int column);
    // Opens the entry box on a score cell of the table, as focusCell does.
    bool editCell(int row, int column);

    // The table cell the cursor is on, if any: (row, column) from 0.
    std::optional<std::pair<int, int>> cursorCell() const;
    // Where a cell of the table is, in this widget's coordinates, shown or
    // not: a student's row on its grid row, the averages on the bottom
    // strip, the rank on the number column.
    QRect cellRect(int row, int column) const;
    QRect rowHeaderRect(int row) const;
    QRect columnHeaderRect(int column) const;
    bool isCellShown(int row, int column) const;
    // The frame drawn around the cursor's cell; empty when none is drawn.
    QRect cursorFrame() const;

    // The keys of the grid, as moves of the cursor.
    static std::optional<GridMove> moveOf(int key, Qt::KeyboardModifiers modifiers);

signals:
    // `position` on the sheet surface (the grid's parent).
    void pressed(QPointF position);
    // Open the entry box on a cell (numbers from 1); `typed` the text typed
    // to open it, empty for Enter (the cell's value is then selected).
    void editRequested(int assignment, int student, const QString& typed);
    void clearRequested(int assignment, int student);
    // Assistive technology moves the focus to a cell: an entry box still
    // open elsewhere is to be closed first.
    void focusWanted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Scrolls the bars so that the cursor's cell is shown, then frames it.
    void showCursor();
    // Tells assistive technology that the cursor's cell has the focus.
    void announceCursor();
    GridCursor firstShownCell() const;
    // The glyph area of the cursor's cell on the grid canvas.
    QRect cursorCellArea() const;
    // The line of a row of the table, across the grid.
    QRect rowRect(int row) const;

    const GradeSheet& m_sheet;
    const SheetFigures& m_figures;
    GridLayout m_layout;
    GridView m_view;
    GridCursor m_cursor;
    QPointer<QScrollBar> m_students;
    QPointer<QScrollBar> m_assignments;
    QPointer<QLabel> m_caption;
    QPointer<QWidget> m_numberColumn;
    QPointer<QWidget> m_nameColumn;
    bool m_frameShown = false;
};
