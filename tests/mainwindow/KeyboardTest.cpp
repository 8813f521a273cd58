// The grid without the mouse: the keyboard cursor, its frame, and the keys
// that open, clear and close a cell; the headings by Tab and Space.

#include "WindowFixture.h"

#include "ClickableLabel.h"
#include "EntryField.h"
#include "GridCursor.h"
#include "ScoreGrid.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {

class KeyboardTest : public WindowFixture
{
protected:
    ScoreGrid* grid() const { return m_window->findChild<ScoreGrid*>(QStringLiteral("grid")); }
    EntryField* entry() const
    {
        return m_window->findChild<EntryField*>(QStringLiteral("txtEnter"));
    }
    // Each key to whatever has the focus then, as typing does.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    static void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    // The grid with the keys, as after Tab, its cursor on a cell.
    void startAt(GridCursor cursor, int topStudent = 1, int leftAssignment = 1)
    {
        bar("vsbS")->setValue(topStudent);
        bar("hsbA")->setValue(leftAssignment);
        grid()->setCursor(cursor);
        grid()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(grid()->hasFocus());
    }
    QString cell(int assignment, int student) const
    {
        return m_window->document().sheet.score(assignment - 1, student - 1).displayText();
    }
    // The cell the box is open on, as (assignment, student); (0, 0) when closed.
    std::pair<int, int> openCell() const
    {
        if (!entry()->isVisible())
            return {0, 0};
        return {m_window->selectedAssignment(), m_window->selectedStudent()};
    }
};

GridCursor on(int student, int assignment)
{
    return {student, assignment, 0};
}

GridCursor onFigure(int student, int figure)
{
    return {student, 0, figure};
}

} // namespace

TEST_F(KeyboardTest, KeysMoveTheCursorAndTheShownPartFollowsIt)
{
    struct Case
    {
        const char* what;
        GridCursor from;
        int top;
        int left;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        GridCursor to;
        int topAfter;
        int leftAfter;
    };
    const auto shift = Qt::ShiftModifier;
    const auto ctrl = Qt::ControlModifier;
    // 45 students and 40 assignments: 20 rows and 15 columns shown, both
    // bars 1..26.
    const Case cases[] = {
        {"Down", on(1, 1), 1, 1, Qt::Key_Down, {}, on(2, 1), 1, 1},
        {"Down below the last row shown scrolls a row",
         on(20, 1),
         1,
         1,
         Qt::Key_Down,
         {},
         on(21, 1),
         2,
         1},
        {"Up above the first row shown scrolls back",
         on(5, 3),
         5,
         1,
         Qt::Key_Up,
         {},
         on(4, 3),
         4,
         1},
        {"Up at the first student stays", on(1, 1), 1, 1, Qt::Key_Up, {}, on(1, 1), 1, 1},
        {"Page Down: a page of students", on(1, 2), 1, 1, Qt::Key_PageDown, {}, on(21, 2), 21, 1},
        {"Page Up", on(30, 2), 26, 1, Qt::Key_PageUp, {}, on(10, 2), 6, 1},
        {"Ctrl+End: the last student", on(3, 4), 1, 1, Qt::Key_End, ctrl, on(45, 4), 26, 1},
        {"Ctrl+Home: the first student", on(30, 4), 26, 1, Qt::Key_Home, ctrl, on(1, 4), 1, 1},
        {"Right", on(1, 1), 1, 1, Qt::Key_Right, {}, on(1, 2), 1, 1},
        {"Right past the last column shown scrolls",
         on(1, 15),
         1,
         1,
         Qt::Key_Right,
         {},
         on(1, 16),
         1,
         2},
        {"Left before the first column shown scrolls",
         on(1, 5),
         1,
         5,
         Qt::Key_Left,
         {},
         on(1, 4),
         1,
         4},
        {"End: the last assignment", on(7, 3), 1, 1, Qt::Key_End, {}, on(7, 40), 1, 26},
        {"Shift+End, as before", on(7, 3), 1, 1, Qt::Key_End, shift, on(7, 40), 1, 26},
        {"Home: the first assignment", on(7, 30), 1, 20, Qt::Key_Home, {}, on(7, 1), 1, 1},
        {"Shift+Page Down: a page of assignments", on(2, 1), 1, 1, Qt::Key_PageDown, shift,
         on(2, 16), 1, 16},
        {"Right from the last assignment: points earned",
         on(2, 40),
         1,
         26,
         Qt::Key_Right,
         {},
         onFigure(2, 1),
         1,
         26},
        {"the figures are always shown",
         onFigure(2, 3),
         1,
         1,
         Qt::Key_Right,
         {},
         onFigure(2, 4),
         1,
         1},
        {"the letter grade is the last column",
         onFigure(2, 4),
         1,
         1,
         Qt::Key_Right,
         {},
         onFigure(2, 4),
         1,
         1},
        {"Left from points earned: the last assignment",
         onFigure(2, 1),
         1,
         1,
         Qt::Key_Left,
         {},
         on(2, 40),
         1,
         26},
        {"Down on a figure", onFigure(20, 3), 1, 1, Qt::Key_Down, {}, onFigure(21, 3), 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        show(makeSheet(45, 40));
        startAt(c.from, c.top, c.left);
        press(c.key, c.modifiers);
        EXPECT_EQ(grid()->cursor(), c.to);
        EXPECT_EQ(m_window->topStudent(), c.topAfter);
        EXPECT_EQ(m_window->leftAssignment(), c.leftAfter);
        EXPECT_TRUE(grid()->hasFocus());
        EXPECT_FALSE(entry()->isVisible());
    }
}

// The frame around the cursor's cell is the only drawing the grid adds: it
// shows while the keyboard works the grid and covers no glyph; a window
// whose grid only has the focus (as every window at start-up) or that was
// clicked shows the designed pixels.
TEST_F(KeyboardTest, TheCursorsFrameAddsNothingButItsOwnPixels)
{
    open();
    show(makeSheet(25, 12));
    ASSERT_TRUE(grid()->hasFocus()); // the first control of the window
    const QImage start = m_window->grab().toImage();
    grid()->clearFocus();
    EXPECT_EQ(m_window->grab().toImage(), start);

    startAt(on(3, 2));
    press(Qt::Key_Down);
    const QRect frame = grid()->cursorFrame().translated(grid()->mapTo(m_window.get(), QPoint()));
    ASSERT_FALSE(frame.isEmpty());
    const QImage framed = m_window->grab().toImage();
    const QRect glyphs = frame.adjusted(2, 2, -2, -2);
    int changed = 0;
    for (int y = 0; y < framed.height(); ++y) {
        for (int x = 0; x < framed.width(); ++x) {
            if (framed.pixel(x, y) == start.pixel(x, y))
                continue;
            ++changed;
            EXPECT_TRUE(frame.contains(x, y) && !glyphs.contains(x, y)) << x << "," << y;
        }
    }
    EXPECT_GT(changed, 0);

    // A click on the totals (no cell) leaves the grid to the mouse.
    QTest::mouseClick(grid(), Qt::LeftButton, {}, QPoint(450, 100));
    EXPECT_TRUE(grid()->hasFocus());
    EXPECT_EQ(m_window->grab().toImage(), start);
}

TEST_F(KeyboardTest, EnterOrATypedScoreOpensTheCursorsCell)
{
    open();
    GradeSheet sheet = makeSheet(25, 3);
    sheet.setScore(1, 2, ScoreCell::real(8.5));
    show(sheet);

    startAt(on(3, 2));
    press(Qt::Key_Return);
    EXPECT_EQ(openCell(), std::make_pair(2, 3));
    EXPECT_TRUE(entry()->hasFocus());
    EXPECT_EQ(entry()->selectedText(), QStringLiteral("8.5"));
    press(Qt::Key_Return);
    EXPECT_TRUE(grid()->hasFocus());
    EXPECT_EQ(grid()->cursor(), on(3, 2));

    // A typed score starts the box with its first character.
    const std::pair<const char*, const char*> typed[] = {{"7", "7"}, {"e", "E"}, {".5", "1"}};
    for (const auto& [keys, stored] : typed) {
        SCOPED_TRACE(keys);
        type(QString::fromLatin1(keys));
        EXPECT_EQ(openCell(), std::make_pair(2, 3));
        press(Qt::Key_Return);
        EXPECT_EQ(cell(2, 3), QString::fromLatin1(stored));
    }

    // A cursor scrolled out of sight comes back into view with its box.
    bar("vsbS")->setValue(6);
    press(Qt::Key_Return);
    EXPECT_EQ(openCell(), std::make_pair(2, 3));
    EXPECT_EQ(m_window->topStudent(), 3);
    press(Qt::Key_Return);

    // A figure cannot be typed into; letters other than E type nothing.
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(grid()->cursor(), onFigure(3, 1));
    press(Qt::Key_Return);
    type(QStringLiteral("5"));
    EXPECT_FALSE(entry()->isVisible());
    press(Qt::Key_Left);
    type(QStringLiteral("q"));
    EXPECT_FALSE(entry()->isVisible());
}

// Delete stores what an emptied box stores, as one step that Undo takes
// back; nothing happens on a cell that already holds it.
TEST_F(KeyboardTest, DeleteClearsTheCellAsOneUndoStep)
{
    open();
    show(makeSheet(5, 3));
    ASSERT_EQ(cell(2, 3), QStringLiteral("5"));
    startAt(on(3, 2));
    press(Qt::Key_Delete);
    EXPECT_EQ(cell(2, 3), QStringLiteral("0"));
    EXPECT_TRUE(m_window->document().unsavedChanges);
    EXPECT_EQ(m_window->history().stepCount(), 1);
    EXPECT_EQ(m_window->history().undoName(), QStringLiteral("Clear Score"));
    EXPECT_TRUE(grid()->hasFocus());

    press(Qt::Key_Delete);
    EXPECT_EQ(m_window->history().stepCount(), 1);

    m_window->history().undo();
    EXPECT_EQ(m_window->document().sheet.score(1, 2), ScoreCell::whole(5));
}

// Escape closes the box: the cell keeps what it held (even its kind), no
// step is added and the sheet is not marked changed.
TEST_F(KeyboardTest, EscapeInTheBoxStoresNothing)
{
    open();
    show(makeSheet(5, 3));
    m_window->document().unsavedChanges = false;
    for (const bool byKeyboard : {true, false}) {
        SCOPED_TRACE(byKeyboard ? "opened with Enter" : "opened with a click");
        if (byKeyboard) {
            startAt(on(3, 2));
            press(Qt::Key_Return);
        } else {
            QTest::mouseClick(m_window->centralWidget(), Qt::LeftButton, {}, QPoint(185, 46));
        }
        ASSERT_EQ(openCell(), std::make_pair(2, 3));
        QTest::keyClicks(entry(), QStringLiteral("9"));
        press(Qt::Key_Escape);
        EXPECT_FALSE(entry()->isVisible());
        EXPECT_EQ(m_window->document().sheet.score(1, 2), ScoreCell::whole(5));
        EXPECT_EQ(m_window->history().stepCount(), 0);
        EXPECT_FALSE(m_window->document().unsavedChanges);
        EXPECT_TRUE(grid()->hasFocus());
        EXPECT_EQ(grid()->cursor(), on(3, 2));
    }
}

// Tab goes from the grid to the two headings; Space toggles the focused
// one as a click does, and a click leaves the focus where it was.
TEST_F(KeyboardTest, TabReachesTheHeadingsAndSpaceTogglesThem)
{
    open();
    show(makeSheet(5, 3));
    auto* number = m_window->findChild<ClickableLabel*>(QStringLiteral("lblSN"));
    auto* student = m_window->findChild<ClickableLabel*>(QStringLiteral("lblStudent"));
    ASSERT_TRUE(grid()->hasFocus());
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), number);
    press(Qt::Key_Space);
    EXPECT_EQ(m_window->numberHeading(), MainWindow::NumberHeading::Ranks);
    EXPECT_EQ(number->text(), QStringLiteral("SR"));
    EXPECT_TRUE(number->isToggled());
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), student);
    press(Qt::Key_Space);
    EXPECT_EQ(m_window->studentHeading(), MainWindow::StudentHeading::Aliases);
    press(Qt::Key_Space);
    EXPECT_EQ(m_window->studentHeading(), MainWindow::StudentHeading::Names);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(grid()->hasFocus());

    QTest::mouseClick(number, Qt::LeftButton);
    EXPECT_EQ(m_window->numberHeading(), MainWindow::NumberHeading::Numbers);
    EXPECT_TRUE(grid()->hasFocus());
}

// A cursor on a figure stays on that figure when assignments come and go;
// one on an assignment stays within the sheet.
TEST(GridCursor, StaysOnTheSheetWhenItChanges)
{
    const struct
    {
        const char* what;
        GridCursor cursor;
        int students;
        int assignments;
        GridCursor kept;
    } cases[] = {
        {"unchanged", on(3, 2), 5, 4, on(3, 2)},
        {"its student removed", on(5, 2), 4, 4, on(4, 2)},
        {"its assignment removed", on(3, 4), 5, 3, on(3, 3)},
        {"every assignment removed", on(3, 4), 5, 0, onFigure(3, 1)},
        {"a figure with an assignment more", onFigure(2, 3), 5, 9, onFigure(2, 3)},
        {"no student left", on(1, 1), 0, 4, GridCursor{}},
        {"a first student", GridCursor{}, 1, 4, on(1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.cursor.within(c.students, c.assignments), c.kept);
    }
}
