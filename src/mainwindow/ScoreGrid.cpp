#include "ScoreGrid.h"

#include "GradeSheet.h"
#include "GridAccessible.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int rowHeight = 14;
constexpr int columnWidth = 30;
constexpr int glyphHeight = 12;
// The bottom strip's two rows, on the surface.
constexpr int bottomTop = 315;
// The number column left of the grid, where the ranks show.
constexpr int numberColumnLeft = 10 - 150;
constexpr int numberColumnWidth = 25;

// The glyphs of each figure drawn beside a student's scores: x and width on
// the grid canvas, before the layout's extra width.
struct Span
{
    int x;
    int width;
};
constexpr Span figureGlyphs[GridCursor::drawnFigures] = {
    {303, 32}, // points earned, four cells
    {341, 32}, // points possible
    {378, 28}, // percentage, with the cells its point moves
    {420, 8},  // letter grade
};
// The cells of the figures, edge to edge across the totals.
constexpr int figureEdges[GridCursor::drawnFigures + 1] = {300, 338, 376, 416, 438};

// The frame around a cell is two pixels wide and lies in the margins
// between the glyphs, so it covers no glyph of any cell.
constexpr int frameWidth = 2;
const QColor frameColour(0, 0, 0);

} // namespace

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

void ScoreGrid::setScrollBars(QScrollBar* students, QScrollBar* assignments)
{
    m_students = students;
    m_assignments = assignments;
}

void ScoreGrid::showView(GridView view)
{
    m_view = view;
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
    if (!m_cursor.isValid())
        m_cursor = firstShownCell();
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
        if (m_assignments && to.assignment > 0 &&
            (move == GridMove::PageLeft || move == GridMove::PageRight))
            m_assignments->triggerAction(move == GridMove::PageLeft ? Action::SliderPageStepSub
                                                                    : Action::SliderPageStepAdd);
    }
    m_cursor = to;
    showCursor();
    announceCursor();
}

bool ScoreGrid::focusCell(int row, int column)
{
    const int assignments = m_sheet.assignmentCount();
    if (row < 0 || row >= m_sheet.studentCount() || column < 0 ||
        column >= assignments + GridCursor::drawnFigures)
        return false;
    m_cursor = GridCursor::at(row + 1, column + 1, assignments);
    m_frameShown = true;
    showCursor();
    if (hasFocus())
        announceCursor();
    else
        setFocus(Qt::OtherFocusReason);
    return true;
}

bool ScoreGrid::editCell(int row, int column)
{
    if (!table().isScoreCell(row, column) || !focusCell(row, column))
        return false;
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
    const GridView shown = viewShowing(m_cursor, m_view, m_sheet.assignmentCount(),
                                       GridLayout::rowCount, m_layout.visibleColumns());
    // The bars' change handlers redraw the sheet, and the refresh hands the
    // new view back through showView.
    if (m_students && shown.topStudent != m_view.topStudent)
        m_students->setValue(shown.topStudent);
    if (m_assignments && shown.leftAssignment != m_view.leftAssignment)
        m_assignments->setValue(shown.leftAssignment);
    update();
}

void ScoreGrid::announceCursor()
{
    if (hasFocus())
        GridAccessible::announceCursor(*this);
}

QRect ScoreGrid::cellRect(int row, int column) const
{
    const int students = m_sheet.studentCount();
    const int assignments = m_sheet.assignmentCount();
    int y = 0;
    int height = rowHeight;
    if (row < students) {
        y = rowHeight * (row + 1 - m_view.topStudent + 1);
    } else {
        y = bottomTop + rowHeight * (row - students);
        height = row == students ? rowHeight : rowHeight + 2;
    }
    if (column < assignments)
        return QRect(columnWidth * (column + 1 - m_view.leftAssignment), y, columnWidth, height);
    const int figure = column - assignments;
    if (figure >= GridCursor::drawnFigures)
        return QRect(numberColumnLeft, y, numberColumnWidth, height);
    const int x0 = m_layout.extraWidth;
    return QRect(x0 + figureEdges[figure], y, figureEdges[figure + 1] - figureEdges[figure],
                 height);
}

bool ScoreGrid::isCellShown(int row, int column) const
{
    const int students = m_sheet.studentCount();
    const int assignments = m_sheet.assignmentCount();
    if (row < students) {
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
    const int y = rowHeight * (m_cursor.student - m_view.topStudent + 1) + 2;
    if (m_cursor.assignment > 0) {
        const int column = m_cursor.assignment - m_view.leftAssignment;
        return QRect(columnWidth * column + 3, y, 24, glyphHeight);
    }
    const Span& span = figureGlyphs[m_cursor.figure - 1];
    return QRect(m_layout.extraWidth + span.x, y, span.width, glyphHeight);
}

QRect ScoreGrid::cursorFrame() const
{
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
    painter.fillRect(QRect(frame.left(), inner.bottom() + 1, frame.width(), frameWidth),
                     frameColour);
    painter.fillRect(QRect(frame.left(), inner.top(), frameWidth, inner.height()), frameColour);
    painter.fillRect(QRect(inner.right() + 1, inner.top(), frameWidth, inner.height()),
                     frameColour);
}

std::optional<GridMove> ScoreGrid::moveOf(int key, Qt::KeyboardModifiers modifiers)
{
    modifiers &= ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Left:
            return GridMove::Left;
        case Qt::Key_Right:
            return GridMove::Right;
        case Qt::Key_Up:
            return GridMove::Up;
        case Qt::Key_Down:
            return GridMove::Down;
        case Qt::Key_PageUp:
            return GridMove::PageUp;
        case Qt::Key_PageDown:
            return GridMove::PageDown;
        case Qt::Key_Home:
            return GridMove::RowStart;
        case Qt::Key_End:
            return GridMove::RowEnd;
        default:
            return std::nullopt;
        }
    }
    if (modifiers == Qt::ShiftModifier) {
        switch (key) {
        case Qt::Key_PageUp:
            return GridMove::PageLeft;
        case Qt::Key_PageDown:
            return GridMove::PageRight;
        case Qt::Key_Home:
            return GridMove::RowStart;
        case Qt::Key_End:
            return GridMove::RowEnd;
        default:
            return std::nullopt;
        }
    }
    if (modifiers == Qt::ControlModifier) {
        if (key == Qt::Key_Home)
            return GridMove::FirstStudent;
        if (key == Qt::Key_End)
            return GridMove::LastStudent;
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
            showCursor();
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
    QWidget::keyPressEvent(event);
}

void ScoreGrid::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed(event->position() + QPointF(pos()));
}

void ScoreGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        m_frameShown = true;
    if (!m_cursor.isValid())
        m_cursor = firstShownCell();
    update();
    // The window tells assistive technology of the grid's focus after this
    // handler; the cursor's cell follows it.
    QTimer::singleShot(0, this, [this] { announceCursor(); });
}

void ScoreGrid::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
