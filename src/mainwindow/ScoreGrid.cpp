/*
 * Keeps a keyboard cursor over the grid, frames its cell, turns keys into moves or edit requests,
 * and works out where table cells lie. Two ways of counting meet here: cursor, view and signals
 * number students and assignments from 1, table rows and columns from 0, and the +1 and -1 below
 * convert between them. Scrolling is a round trip: showCursor sets a bar, the bar's handlers
 * redraw the sheet, and showView brings the new view back into m_view. Edits are requested through
 * signals; the sheet itself is held as const.
 */
#include "ScoreGrid.h"

#include "GlyphGrid.h"
#include "GradeSheet.h"
#include "GridAccessible.h"
#include "GridCanvas.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int rowHeight = GridCanvas::rowPitch;
constexpr int columnWidth = GridCanvas::columnPitch;
// The cells of the figures on the canvas, edge to edge across the totals,
// before the layout's extra width.
constexpr int figureEdges[GridCursor::drawnFigures + 1] = {300, 338, 376, 416, 438};

// The frame around a cell is two pixels wide and lies in the margins
// between the glyphs, so it covers no glyph of any cell.
constexpr int frameWidth = 2;
const QColor frameColour(0, 0, 0);

} // namespace

// Sheet and figures are kept as references, so both must outlive the grid. Bars and side columns
// arrive later through setters and may be missing until then.
ScoreGrid::ScoreGrid(const GradeSheet& sheet, const SheetFigures& figures, QWidget* parent)
    : QWidget(parent), m_sheet(sheet), m_figures(figures)
{
    setObjectName(QStringLiteral("grid"));
    setAccessibleName(QStringLiteral("Grade sheet"));
    setFocusPolicy(Qt::StrongFocus);
}

void ScoreGrid::setGridLayout(GridLayout layout)
{
    m_layout = layout;
    update();
}

// The bars are held in QPointers, which turn null when a bar is destroyed; hence the test before
// each use.
void ScoreGrid::setScrollBars(QScrollBar* students, QScrollBar* assignments)
{
    m_students = students;
    m_assignments = assignments;
}

void ScoreGrid::showView(GridView view)
{
    m_view = view;
    // Students or assignments may have gone since the last refresh, so a placed cursor is fitted
    // to the present counts.
    if (m_cursor.isValid())
        m_cursor = m_cursor.within(m_sheet.studentCount(), m_sheet.assignmentCount());
    update();
}

void ScoreGrid::sheetChanged()
{
    GridAccessible::announceSheetChange(*this);
}

void ScoreGrid::setFrameShown(bool shown)
{
    if (shown == m_frameShown)
        return;
    m_frameShown = shown;
    update();
}

// Neither scrolls nor announces, unlike moveCursor.
void ScoreGrid::setCursor(const GridCursor& cursor)
{
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    update();
}

void ScoreGrid::moveCursor(GridMove move)
{
    const int students = m_sheet.studentCount();
    const int assignments = m_sheet.assignmentCount();
    // Without a cursor yet, the move starts from the first shown cell, so the first key already
    // moves on from there.
    if (!m_cursor.isValid())
        m_cursor = firstShownCell();
    // Using the bar's own page step makes the cursor and the shown part jump by the same amount.
    const int pageRows = m_students ? m_students->pageStep() : GridLayout::rowCount;
    const int pageColumns = m_assignments ? m_assignments->pageStep() : m_layout.visibleColumns();
    const GridCursor to = m_cursor.moved(move, students, assignments, pageRows, pageColumns);
    // A page moves the shown part by a page as well, as the bars' own page
    // keys do.
    if (to != m_cursor) {
        using Action = QAbstractSlider::SliderAction;
        if (m_students && (move == GridMove::PageUp || move == GridMove::PageDown))
            m_students->triggerAction(move == GridMove::PageUp ? Action::SliderPageStepSub
                                                               : Action::SliderPageStepAdd);
        // On a figure the assignment is 0, and figures show however far the assignments are
        // scrolled, so the bar stays put.
        if (m_assignments && to.assignment > 0 &&
            (move == GridMove::PageLeft || move == GridMove::PageRight))
            m_assignments->triggerAction(move == GridMove::PageLeft ? Action::SliderPageStepSub
                                                                    : Action::SliderPageStepAdd);
    }
    // Set after the bars have moved, because their handlers can reach showView, which works on
    // m_cursor. showCursor then compares with the resulting view.
    m_cursor = to;
    showCursor();
    announceCursor();
}

// With 12 assignments and four drawn figures, columns 0 to 15 are accepted; column 16, the rank,
// is refused.
bool ScoreGrid::focusCell(int row, int column)
{
    const int assignments = m_sheet.assignmentCount();
    if (row < 0 || row >= m_sheet.studentCount() || column < 0 ||
        column >= assignments + GridCursor::drawnFigures)
        return false;
    // Emitted before the cursor changes, so that an entry box open on another cell is closed
    // first.
    if (!hasFocus())
        emit focusWanted();
    m_cursor = GridCursor::at(row + 1, column + 1, assignments);
    m_frameShown = true;
    showCursor();
    // A grid that already has the focus gets no focus event, so it announces here; otherwise
    // focusInEvent does.
    if (hasFocus())
        announceCursor();
    else
        setFocus(Qt::OtherFocusReason);
    return true;
}

bool ScoreGrid::editCell(int row, int column)
{
    // The cell is tested first, so a refused cell leaves focus and cursor alone.
    if (!table().isScoreCell(row, column) || !focusCell(row, column))
        return false;
    // The signal takes the assignment before the student: row 4, column 2 goes out as (3, 5).
    emit editRequested(column + 1, row + 1, QString());
    return true;
}

GridCursor ScoreGrid::firstShownCell() const
{
    if (m_sheet.studentCount() == 0)
        return {};
    return GridCursor::at(std::max(m_view.topStudent, 1), std::max(m_view.leftAssignment, 1),
                          m_sheet.assignmentCount());
}

std::optional<std::pair<int, int>> ScoreGrid::cursorCell() const
{
    if (!m_cursor.isValid())
        return std::nullopt;
    return std::pair{m_cursor.student - 1, m_cursor.column(m_sheet.assignmentCount()) - 1};
}

void ScoreGrid::showCursor()
{
    // Worked out once, before either bar moves; the second test below may already see an m_view
    // renewed by the first bar.
    const GridView shown = viewShowing(m_cursor, m_view, m_sheet.assignmentCount(),
                                       GridLayout::rowCount, m_layout.visibleColumns());
    // The bars' change handlers redraw the sheet, and the refresh hands the
    // new view back through showView.
    if (m_students && shown.topStudent != m_view.topStudent)
        m_students->setValue(shown.topStudent);
    if (m_assignments && shown.leftAssignment != m_view.leftAssignment)
        m_assignments->setValue(shown.leftAssignment);
    // The frame must be redrawn even when no bar had to move.
    update();
}

void ScoreGrid::announceCursor()
{
    if (hasFocus())
        GridAccessible::announceCursor(*this);
}

QRect ScoreGrid::rowRect(int row) const
{
    const int students = m_sheet.studentCount();
    // Grid row 0 holds the column numbers. With topStudent 5, row 4 (student 5) lands at one
    // rowHeight, and earlier rows come out above it.
    if (row < students)
        return QRect(0, rowHeight * (row + 1 - m_view.topStudent + 1), width(), rowHeight);
    // The averages on the bottom strip, below the grid.
    const int top = GlyphGrid::bottomPosition.y() - pos().y();
    return QRect(0, top + rowHeight * (row - students), width(),
                 row == students ? rowHeight : rowHeight + 2);
}

QRect ScoreGrid::cellRect(int row, int column) const
{
    const QRect line = rowRect(row);
    const int assignments = m_sheet.assignmentCount();
    if (column < assignments)
        return QRect(columnWidth * (column + 1 - m_view.leftAssignment), line.top(), columnWidth,
                     line.height());
    // Figure 1 runs from 338 to 376, so it is 38 wide, shifted right by the extra width.
    const int figure = column - assignments;
    if (figure >= GridCursor::drawnFigures) {
        // The rank shows on the number column, left of the grid.
        const QRect numbers = m_numberColumn ? m_numberColumn->geometry() : QRect();
        // The column is a sibling, so its geometry is in the parent's coordinates; subtracting
        // pos() gives a place left of this widget.
        return QRect(numbers.left() - pos().x(), line.top(), numbers.width(), line.height());
    }
    const int x0 = m_layout.extraWidth;
    return QRect(x0 + figureEdges[figure], line.top(),
                 figureEdges[figure + 1] - figureEdges[figure], line.height());
}

QRect ScoreGrid::rowHeaderRect(int row) const
{
    // The row's line in the names column, left of the grid.
    const QRect names = m_nameColumn ? m_nameColumn->geometry() : QRect();
    const QRect line = rowRect(row);
    return QRect(names.left() - pos().x(), line.top(), names.width(), line.height());
}

QRect ScoreGrid::columnHeaderRect(int column) const
{
    // The row of numbers above the column.
    const QRect cell = cellRect(0, column);
    // Row 0 lends just its left edge and width, so this holds for a sheet without students too.
    return QRect(cell.left(), 0, cell.width(), rowHeight);
}

bool ScoreGrid::isCellShown(int row, int column) const
{
    const int students = m_sheet.studentCount();
    const int assignments = m_sheet.assignmentCount();
    if (row < students) {
        // With topStudent 5, row 4 gives 1 and is shown, row 3 gives 0 and is hidden. Rows past
        // the students skip this test, as the bottom strip does not scroll.
        const int gridRow = row + 1 - m_view.topStudent + 1;
        if (gridRow < 1 || gridRow > GridLayout::rowCount)
            return false;
    }
    if (column < assignments) {
        const int gridColumn = column + 1 - m_view.leftAssignment;
        return gridColumn >= 0 && gridColumn < m_layout.visibleColumns();
    }
    return true;
}

QRect ScoreGrid::cursorCellArea() const
{
    const auto cell = cursorCell();
    if (!cell || !isCellShown(cell->first, cell->second))
        return QRect();
    // The top student's line counts as 1 here, while the leftmost shown assignment counts as
    // column 0.
    const int y = GridCanvas::rowY(m_cursor.student - m_view.topStudent + 1);
    if (m_cursor.assignment > 0) {
        const int column = m_cursor.assignment - m_view.leftAssignment;
        return QRect(GridCanvas::columnX(column), y, GridCanvas::scoreWidth,
                     GridCanvas::glyphHeight);
    }
    const GridCanvas::Span& span = GridCanvas::figureSpans[m_cursor.figure - 1];
    return QRect(m_layout.extraWidth + span.x, y, span.width, GridCanvas::glyphHeight);
}

QRect ScoreGrid::cursorFrame() const
{
    // The frame is also empty when its cell is scrolled out of view.
    if (!hasFocus() || !m_frameShown)
        return QRect();
    const QRect area = cursorCellArea();
    return area.isNull() ? QRect()
                         : area.adjusted(-frameWidth, -frameWidth, frameWidth, frameWidth);
}

void ScoreGrid::paintEvent(QPaintEvent*)
{
    const QRect frame = cursorFrame();
    if (frame.isNull())
        return;
    QPainter painter(this);
    const QRect inner = frame.adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth);
    painter.fillRect(QRect(frame.topLeft(), QSize(frame.width(), frameWidth)), frameColour);
    // QRect::bottom() and right() name the last pixel inside, hence the + 1.
    painter.fillRect(QRect(frame.left(), inner.bottom() + 1, frame.width(), frameWidth),
                     frameColour);
    painter.fillRect(QRect(frame.left(), inner.top(), frameWidth, inner.height()), frameColour);
    painter.fillRect(QRect(inner.right() + 1, inner.top(), frameWidth, inner.height()),
                     frameColour);
}

std::optional<GridMove> ScoreGrid::moveOf(int key, Qt::KeyboardModifiers modifiers)
{
    struct KeyMove
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        GridMove move;
    };
    static const KeyMove moves[] = {
        {Qt::Key_Left, Qt::NoModifier, GridMove::Left},
        {Qt::Key_Right, Qt::NoModifier, GridMove::Right},
        {Qt::Key_Up, Qt::NoModifier, GridMove::Up},
        {Qt::Key_Down, Qt::NoModifier, GridMove::Down},
        {Qt::Key_PageUp, Qt::NoModifier, GridMove::PageUp},
        {Qt::Key_PageDown, Qt::NoModifier, GridMove::PageDown},
        {Qt::Key_PageUp, Qt::ShiftModifier, GridMove::PageLeft},
        {Qt::Key_PageDown, Qt::ShiftModifier, GridMove::PageRight},
        {Qt::Key_Home, Qt::NoModifier, GridMove::RowStart},
        {Qt::Key_End, Qt::NoModifier, GridMove::RowEnd},
        {Qt::Key_Home, Qt::ShiftModifier, GridMove::RowStart},
        {Qt::Key_End, Qt::ShiftModifier, GridMove::RowEnd},
        {Qt::Key_Home, Qt::ControlModifier, GridMove::FirstStudent},
        {Qt::Key_End, Qt::ControlModifier, GridMove::LastStudent},
    };
    // Keys of the number pad carry this modifier and would otherwise match no line. The rest must
    // match exactly, so Ctrl+Left is no move.
    modifiers &= ~Qt::KeypadModifier;
    for (const KeyMove& m : moves) {
        if (m.key == key && m.modifiers == modifiers)
            return m.move;
    }
    return std::nullopt;
}

void ScoreGrid::keyPressEvent(QKeyEvent* event)
{
    if (const auto move = moveOf(event->key(), event->modifiers())) {
        event->accept();
        m_frameShown = true;
        moveCursor(*move);
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Shift is let through because a capital E or a plus sign may need it.
    const bool plain = (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier;
    const auto cell = cursorCell();
    const bool onScore = cell && table().isScoreCell(cell->first, cell->second);
    if (plain && onScore) {
        const int assignment = cell->second + 1;
        const int student = cell->first + 1;
        const QString text = event->text();
        // A score starts with a digit, a point, a sign or E (excused).
        const bool startsScore =
            text.size() == 1 && (text[0].isDigit() || text == u"." || text == u"-" ||
                                 text == u"+" || text.compare(u"e", Qt::CaseInsensitive) == 0);
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || startsScore) {
            event->accept();
            m_frameShown = true;
            // The cell may have been scrolled away by mouse, so it is brought back into view
            // before the entry box is asked for.
            showCursor();
            // Typing 7 sends "7"; Enter sends an empty text.
            emit editRequested(assignment, student, startsScore ? text : QString());
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            event->accept();
            m_frameShown = true;
            showCursor();
            emit clearRequested(assignment, student);
            return;
        }
    }
    // Keys not handled above go to QWidget, which ignores them so that the parent gets its turn.
    QWidget::keyPressEvent(event);
}

void ScoreGrid::mousePressEvent(QMouseEvent* event)
{
    // Accepting keeps the press from reaching the surface below, which would report it a second
    // time.
    event->accept();
    emit pressed(event->position() + QPointF(pos()));
}

void ScoreGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // A click gives the focus without showing the frame; Tab shows it.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        m_frameShown = true;
    if (!m_cursor.isValid())
        m_cursor = firstShownCell();
    // The delayed call is dropped if the grid is destroyed first, and announceCursor checks the
    // focus again in case it has moved on.
    update();
    // The window tells assistive technology of the grid's focus after this
    // handler; the cursor's cell follows it.
    QTimer::singleShot(0, this, [this] { announceCursor(); });
}

void ScoreGrid::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Without the focus cursorFrame is empty, so this repaint removes the frame.
    update();
}
