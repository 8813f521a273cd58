/*
 * Tests the box in which a score is typed over a grid cell: which clicks and keys open or move it,
 * how the typed text becomes a stored score, and when it commits, stays open or closes. Events are
 * sent through Qt, and the outcome is read from the document, the box and the scroll positions.
 * The pixel numbers rest on one layout: cells 30 wide from x 150 and 14 high, with the first
 * student row starting at y 14. A commit stores text, while generated sheets start with scores of
 * another kind, which makes stored and untouched cells distinguishable.
 */
#include "WindowFixture.h"

#include "AppFolders.h"
#include "EntryField.h"
#include "ScopedLocale.h"
#include "SheetFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

namespace {

// The helpers number assignments and students from 1, as the window's selection does, while the
// sheet's own score() and setScore() count from 0.
class EntryTest : public WindowFixture
{
protected:
    QWidget* surface() const { return m_window->centralWidget(); }
    EntryField* entry() const
    {
        return m_window->findChild<EntryField*>(QStringLiteral("txtEnter"));
    }
    // Takes whole pixels only, as QTest::mouseClick does; pressAt covers the fractions.
    void clickAt(int x, int y) { QTest::mouseClick(surface(), Qt::LeftButton, {}, QPoint(x, y)); }
    // A press at a position between pixels, as a tablet or a scaled screen may give.
    void pressAt(QPointF position)
    {
        // Built by hand because QTest takes a whole-pixel point, which would lose the .5 that the
        // rounding cases depend on.
        QMouseEvent press(QEvent::MouseButtonPress, position, surface()->mapToGlobal(position),
                          Qt::LeftButton, Qt::LeftButton, {});
        // sendEvent delivers at once, so the result can be checked on return and the event may
        // live on the stack.
        QApplication::sendEvent(surface(), &press);
    }
    // Opens a cell, types `text` over its selected value and presses Enter.
    void typeInto(int x, int y, const QString& text)
    {
        clickAt(x, y);
        // A failed ASSERT in a helper returns from the helper alone; the calling test goes on with
        // its next line.
        ASSERT_TRUE(entry()->isVisible());
        QTest::keyClicks(entry(), text);
        QTest::keyClick(entry(), Qt::Key_Return);
    }
    QString cell(int assignment, int student) const
    {
        // Shifts to the sheet's counting from 0. The text is read only from a text cell; another
        // kind gives a marker that no typed score can equal, so an untouched cell is not mistaken
        // for a stored one.
        const ScoreCell& value = m_window->document().sheet.score(assignment - 1, student - 1);
        return value.kind() == ScoreCell::Kind::Text ? value.textValue()
                                                     : QStringLiteral("<not text>");
    }
    // The cell a click selected, as (assignment, student); (0, 0) for a miss.
    std::pair<int, int> hit()
    {
        // The selection alone does not say whether a box is open, so a hidden box is reported as a
        // miss before the selection is read.
        if (!entry()->isVisible())
            return {0, 0};
        return {m_window->selectedAssignment(), m_window->selectedStudent()};
    }
};

} // namespace

TEST_F(EntryTest, HitTestMapsClicksToCells)
{
    struct Case
    {
        const char* what;
        QSize screen;
        int students;
        int assignments;
        int scrollStudent;
        int scrollAssignment;
        // Fractional, for the last three cases. Halves go to the even neighbour: 179.5 becomes
        // 180, where column 2 starts; 27.5 becomes 28, where row 2 starts; 26.5 becomes 26, still
        // in row 1.
        QPointF click;
        std::pair<int, int> cell; // (0, 0): a miss
    };
    const QSize normal(1024, 768);
    const QSize compact(640, 480);
    // A cell is (x - 150) / 30 columns and y / 14 rows in, plus the scroll position. So x 585 is
    // column 14 counted from 0, assignment 15, while 610 falls past the 15 columns shown although
    // 20 assignments exist. With the list scrolled to student 6, y 285 is row 20, student 25.
    const Case cases[] = {
        {"column 14 opens assignment 15", normal, 8, 20, 1, 1, {585, 20}, {15, 1}},
        {"the total columns are a miss", normal, 8, 20, 1, 1, {610, 20}, {0, 0}},
        {"compact, scrolled to 3: left edge", compact, 8, 20, 1, 3, {150, 20}, {3, 1}},
        {"compact, scrolled to 3: right edge", compact, 8, 20, 1, 3, {179, 20}, {3, 1}},
        {"left of the grid is a miss", normal, 8, 20, 1, 1, {149, 20}, {0, 0}},
        {"row 8 of 8", normal, 8, 4, 1, 1, {160, 125}, {1, 8}},
        {"row 9 of 8 is a miss", normal, 8, 4, 1, 1, {160, 126}, {0, 0}},
        {"row 9 of 8, bottom pixel", normal, 8, 4, 1, 1, {160, 139}, {0, 0}},
        {"y 27 is row 1", normal, 8, 4, 1, 1, {160, 27}, {1, 1}},
        {"y 28 is row 2", normal, 8, 4, 1, 1, {160, 28}, {1, 2}},
        {"y 13 is the number row: a miss", normal, 8, 4, 1, 1, {160, 13}, {0, 0}},
        {"25 students at 6: row 1", normal, 25, 4, 6, 1, {160, 20}, {1, 6}},
        {"25 students at 6: row 20", normal, 25, 4, 6, 1, {160, 14 * 20 + 5}, {1, 25}},
        {"4 assignments: column 5 is a miss", normal, 8, 4, 1, 1, {150 + 30 * 4 + 5, 20}, {0, 0}},
        {"halves round to even: 179.5 is column 1", normal, 8, 4, 1, 1, {179.5, 20}, {2, 1}},
        {"halves round to even: 27.5 is row 2", normal, 8, 4, 1, 1, {160, 27.5}, {1, 2}},
        {"halves round to even: 26.5 is row 1", normal, 8, 4, 1, 1, {160, 26.5}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.screen);
        show(makeSheet(c.students, c.assignments));
        // The bars are set after the sheet is shown, since their useful range depends on how many
        // students and assignments it has.
        bar("vsbS")->setValue(c.scrollStudent);
        bar("hsbA")->setValue(c.scrollAssignment);
        pressAt(c.click);
        // Compares the pair, so a press that opens the right row in the wrong column fails too.
        EXPECT_EQ(hit(), c.cell);
    }
}

TEST_F(EntryTest, BoxOpensOverTheCellWithItsValueSelected)
{
    open();
    GradeSheet sheet = makeSheet(3, 3);
    // Counted from 0, this is assignment 2, student 3, the cell clicked below. 8.5 shows that the
    // box displays a stored fraction as it is, though typing it would round it.
    sheet.setScore(1, 2, ScoreCell::real(8.5));
    show(sheet);
    clickAt(150 + 30 + 10, 14 * 3 + 5); // assignment 2, student 3
    ASSERT_TRUE(entry()->isVisible());
    // The cell's top left corner: 150 + 30 * 1 across and 14 * 3 down.
    EXPECT_EQ(entry()->pos(), QPoint(180, 42));
    EXPECT_EQ(entry()->text(), QStringLiteral("8.5"));
    EXPECT_TRUE(entry()->hasFocus());
    EXPECT_EQ(entry()->selectedText(), QStringLiteral("8.5"));
    // Opening a cell is not a change; the flag may turn true only on a commit.
    EXPECT_FALSE(m_window->document().unsavedChanges);
}

TEST_F(EntryTest, TypedTextIsNormalisedWhenEnterIsPressed)
{
    // Scores above the 10 points are kept (Yes to the question).
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("e"), QStringLiteral("E")},
        {QStringLiteral("9.5"), QStringLiteral("10")},
        {QStringLiteral("9.4"), QStringLiteral("9.4")},
        {QStringLiteral("-7"), QStringLiteral("7")},
        {QStringLiteral("abc"), QStringLiteral("0")},
        {QStringLiteral("12a"), QStringLiteral("12")},
        {QStringLiteral("7.5"), QStringLiteral("8")},
        {QStringLiteral("1e2"), QStringLiteral("100")},
        {QStringLiteral("ex"), QStringLiteral("0")},
    };
    open();
    show(makeSheet(3, 3));
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed.toStdString());
        // The same window serves all cases, so the flag is cleared each time to show that this
        // commit set it.
        m_window->document().unsavedChanges = false;
        // Only 12 and 100 are above the 10 points and ask. E reads as 0 here and the rounded 10 is
        // not above the limit, so queuing an answer for them would leave it unused.
        if (stored.toDouble() > 10)
            m_dialogs.expectMessage(DialogService::Reply::Yes);
        typeInto(165, 20, typed);
        EXPECT_FALSE(entry()->isVisible());
        EXPECT_EQ(cell(1, 1), stored);
        EXPECT_TRUE(m_window->document().unsavedChanges);
    }
}

// A typed score too large for a sheet is refused, one above the point value
// asks "Keep it?": refused or not kept, the box stays open on its cell with
// the typed text, and the cell keeps its value, whichever key or click
// commits it.
TEST_F(EntryTest, LargeScoresAreRefusedOrConfirmedBeforeTheCellChanges)
{
    using Reply = DialogService::Reply;
    const QString tooLarge =
        "A score can be at most 32767, the largest number a grade sheet holds.\n"
        "Please type the score again, or E for excused.";
    const QString keep25 =
        "The score 25 is more than the 10 points this assignment is worth.\n\nKeep it?";
    // The ways to commit that the cases combine: a key that closes the box, a key that moves it,
    // and a click that would open another cell.
    enum class Leave { Enter, Down, ClickOtherCell };
    const struct
    {
        const char* what;
        QString typed;
        Leave leave;
        QString message;
        QString title;
        Reply answer;
        QString stored; // cell (1, 1) afterwards; it held "5"
        // When false the score was kept: the box is then hidden after Enter, or open on student 2
        // after Down.
        bool stillOpen; // on cell (1, 1), with the typed text
    } cases[] = {
        {"9e9, Enter", "9e9", Leave::Enter, tooLarge, "Score Too Large", Reply::Ok, "5", true},
        {"9e9, Down", "9e9", Leave::Down, tooLarge, "Score Too Large", Reply::Ok, "5", true},
        {"9e9, another cell", "9e9", Leave::ClickOtherCell, tooLarge, "Score Too Large", Reply::Ok,
         "5", true},
        {"25 not kept", "25", Leave::Enter, keep25, "Check Score", Reply::No, "5", true},
        {"25 not kept, another cell", "25", Leave::ClickOtherCell, keep25, "Check Score", Reply::No,
         "5", true},
        {"25 kept", "25", Leave::Enter, keep25, "Check Score", Reply::Yes, "25", false},
        {"25 kept, Down", "25", Leave::Down, keep25, "Check Score", Reply::Yes, "25", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        GradeSheet sheet = makeSheet(3, 3);
        // A text value, so that a refused entry can be told by the cell still reading 5.
        sheet.setScore(0, 0, ScoreCell::text("5"));
        show(sheet);
        // The double's list of shown dialogs grows over all cases, so this case's dialog is found
        // at the index the list had before it.
        const int before = int(m_dialogs.shown().size());
        // Taken while the cell holds 5. The total must afterwards differ by the stored value minus
        // 5: by 20 for a kept 25, by 0 for a refused score.
        const int earnedBefore = m_window->figures().students[0].pointsEarned;
        // A real message box takes the focus from the box while it is shown.
        m_dialogs.expectMessage(c.answer).whileShown([this] { surface()->setFocus(); });
        clickAt(165, 20);
        QTest::keyClicks(entry(), c.typed);
        switch (c.leave) {
        case Leave::Enter:
            QTest::keyClick(entry(), Qt::Key_Return);
            break;
        case Leave::Down:
            QTest::keyClick(entry(), Qt::Key_Down);
            break;
        case Leave::ClickOtherCell:
            // Assignment 2, student 2. When the score is refused, this click must not carry the
            // box away from the first cell.
            clickAt(195, 34);
            break;
        }
        // Exactly one dialog, although the focus left the box while it was shown: that loss of
        // focus must not start a second commit and ask again. It also makes the index below valid.
        ASSERT_EQ(int(m_dialogs.shown().size()), before + 1);
        EXPECT_EQ(m_dialogs.shown(before).prompt, c.message);
        EXPECT_EQ(m_dialogs.shown(before).title, c.title);
        // A key typed ahead never keeps a slip.
        if (c.title == "Check Score") {
            // With No as the default, an Enter meant for the box but landing on the question
            // refuses the score.
            EXPECT_EQ(m_dialogs.shown(before).defaultButton, Reply::No);
        }
        EXPECT_EQ(cell(1, 1), c.stored);
        // The totals show what the cell holds as soon as the question closes.
        EXPECT_EQ(m_window->figures().students[0].pointsEarned,
                  earnedBefore + c.stored.toInt() - 5);
        if (c.stillOpen) {
            // The box is open and on the first cell, even where the commit came from Down or from
            // a click elsewhere.
            EXPECT_EQ(hit(), (std::pair{1, 1}));
            EXPECT_EQ(entry()->text(), c.typed);
            EXPECT_EQ(entry()->selectedText(), c.typed); // typed over at once
            EXPECT_TRUE(entry()->hasFocus());
            // Typed again: taken.
            QTest::keyClicks(entry(), "8");
            // The refused text was selected, so 8 replaced it. A box that had lost its selection
            // would hold the old text with an 8 added.
            QTest::keyClick(entry(), Qt::Key_Return);
            EXPECT_EQ(cell(1, 1), "8");
        } else {
            // Either no box is open or it has moved on; both differ from the first cell.
            EXPECT_NE(hit(), (std::pair{1, 1}));
        }
        m_dialogs.verify();
    }
}

// The box reads a decimal comma where the locale writes one, and refuses
// one it would cut elsewhere, staying open on its cell.
TEST_F(EntryTest, ADecimalCommaIsReadOrRefusedByTheLocale)
{
    open();
    show(makeSheet(3, 3));
    {
        // The block ends this locale's lifetime before the English one is set up.
        const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
        typeInto(165, 20, QStringLiteral("7,5"));
        EXPECT_EQ(cell(1, 1), QStringLiteral("8"));
        typeInto(165, 20, QStringLiteral("7,4"));
        // Stored with a point whatever the locale, so the cell does not depend on where it was
        // typed. 7.4 also shows that the comma was read as a decimal sign and the text not cut to
        // 7.
        EXPECT_EQ(cell(1, 1), QStringLiteral("7.4"));
    }
    const ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    m_dialogs.expectMessage();
    // The same keys as in the German part. Cutting at the comma would quietly store 7, so the box
    // asks for the score again.
    typeInto(165, 20, QStringLiteral("7,5"));
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown(0).title, QStringLiteral("Score Not Read"));
    // The value from the German part is still there: a refusal writes nothing.
    EXPECT_EQ(cell(1, 1), QStringLiteral("7.4"));
    EXPECT_EQ(hit(), (std::pair{1, 1}));
    EXPECT_EQ(entry()->selectedText(), QStringLiteral("7,5"));
}

// A kept score is not asked about again, and a refused one is dropped when
// the focus leaves the box for something else (here a scroll bar).
TEST_F(EntryTest, AKeptScoreIsNotAskedAgainAndARefusedOneIsDroppedElsewhere)
{
    open();
    GradeSheet sheet = makeSheet(25, 3);
    // Above the 10 points, as a score is that was confirmed earlier.
    sheet.setScore(0, 0, ScoreCell::text("25"));
    show(sheet);
    clickAt(165, 20);
    QTest::keyClick(entry(), Qt::Key_Return); // "25" as it stands: no question
    EXPECT_EQ(cell(1, 1), "25");
    EXPECT_TRUE(m_dialogs.shown().empty());

    m_dialogs.expectMessage();
    clickAt(165, 20);
    QTest::keyClicks(entry(), "9e9");
    // Moving the bar takes the box away, so unlike the Enter and Down cases it cannot stay open on
    // its cell. The refused text is dropped after its one message, and the old 25 remains.
    bar("vsbS")->setValue(2);
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown(0).title, "Score Too Large");
    EXPECT_EQ(cell(1, 1), "25");
    EXPECT_FALSE(entry()->isVisible());
}

TEST_F(EntryTest, EmptiedBoxStoresZeroAndTypingStopsAtThreeCharacters)
{
    open();
    show(makeSheet(3, 3));
    clickAt(165, 20);
    // The whole value is selected on opening, so a single Delete empties the box.
    QTest::keyClick(entry(), Qt::Key_Delete);
    QTest::keyClick(entry(), Qt::Key_Return);
    // Without a policy on the document an empty box means a score of 0; the next test has the
    // other rule.
    EXPECT_EQ(cell(1, 1), QStringLiteral("0"));

    clickAt(165, 20);
    QTest::keyClicks(entry(), QStringLiteral("12345"));
    // The first key replaces the selected 0, then the limit stops the 4 and the 5.
    EXPECT_EQ(entry()->text(), QStringLiteral("123"));
}

// Under blanks that are not graded yet an emptied box (or one of blanks)
// clears the cell, by Enter and by Delete alike, and Undo gives the score
// back.
TEST_F(EntryTest, UnderBlanksNotGradedAnEmptiedBoxClearsTheCell)
{
    open();
    show(makeSheet(3, 3));
    // Put on the document directly, so the commit below is the only step in the history and a
    // single undo reaches the old score.
    m_window->document().policy = GradingPolicy{BlankCells::NotGraded, {}, {}};
    const ScoreCell before = m_window->document().sheet.score(0, 0);
    clickAt(165, 20);
    QTest::keyClick(entry(), Qt::Key_Delete);
    // Two blanks look empty to the user and must count as empty, not as text that reads as 0.
    QTest::keyClicks(entry(), QStringLiteral("  "));
    QTest::keyClick(entry(), Qt::Key_Return);
    EXPECT_TRUE(m_window->document().sheet.score(0, 0).isEmpty());
    m_window->history().undo();
    // The original cell is compared with its kind, not just its text, so an undo that gave back a
    // text copy of the number would fail.
    EXPECT_EQ(m_window->document().sheet.score(0, 0), before);

    // A typed score is stored in the usual way under this policy; only an empty box is treated
    // differently.
    typeInto(165, 20, QStringLiteral("7"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("7"));
}

TEST_F(EntryTest, AValueLongerThanTheTypingLimitSurvivesOpeningAndLeaving)
{
    open();
    GradeSheet sheet = makeSheet(3, 3);
    sheet.setScore(0, 0, ScoreCell::text(QStringLiteral("87.25")));
    show(sheet);
    clickAt(165, 20);
    // Five characters, two over the typing limit. Applying the limit to the value on opening would
    // cut it to 87. and Enter would then store the wrong score.
    EXPECT_EQ(entry()->text(), QStringLiteral("87.25"));
    QTest::keyClick(entry(), Qt::Key_Return);
    // Left unedited, the value is neither rounded nor asked about, although it is above the 10
    // points.
    EXPECT_EQ(cell(1, 1), QStringLiteral("87.25"));
}

TEST_F(EntryTest, ClickingASecondCellStoresTheFirstAndOpensTheSecond)
{
    open();
    show(makeSheet(3, 3));
    clickAt(165, 20); // assignment 1, student 1
    QTest::keyClicks(entry(), QStringLiteral("6"));
    // One click does both: it commits the 6 to the cell being left, then opens the box on the one
    // clicked.
    clickAt(195, 34); // assignment 2, student 2
    EXPECT_EQ(cell(1, 1), QStringLiteral("6"));
    EXPECT_TRUE(m_window->document().unsavedChanges);
    ASSERT_TRUE(entry()->isVisible());
    EXPECT_EQ(hit(), std::make_pair(2, 2));
    EXPECT_EQ(entry()->pos(), QPoint(180, 28));
    EXPECT_TRUE(entry()->hasFocus());

    // The point is below the third student and to the right of the third assignment.
    clickAt(260, 400); // a miss: the box closes and stores what it holds
    EXPECT_FALSE(entry()->isVisible());
    // The cell was opened but not edited, and still becomes text: closing the box stores what it
    // shows.
    EXPECT_EQ(cell(2, 2), QStringLiteral("4"));
}

TEST_F(EntryTest, ScrollingWhileTypingCommitsAndHidesTheBox)
{
    open();
    // More students than the 20 rows shown, so that the vertical bar has room to move.
    show(makeSheet(25, 3));
    clickAt(165, 20);
    QTest::keyClicks(entry(), QStringLiteral("9"));
    bar("vsbS")->setValue(2);
    EXPECT_FALSE(entry()->isVisible());
    // The 9 belongs to student 1, who is now scrolled out of view. Storing by screen row after the
    // scroll would give it to student 2.
    EXPECT_EQ(cell(1, 1), QStringLiteral("9"));
    EXPECT_EQ(m_window->topStudent(), 2);
}

TEST_F(EntryTest, ACommitAfterTheCellWasRemovedStoresNothing)
{
    open();
    show(makeSheet(3, 3));
    clickAt(165, 14 * 3 + 5); // student 3
    QTest::keyClicks(entry(), QStringLiteral("5"));
    m_window->document().sheet.removeStudent(2); // as a command would, while the box is open
    // The selection still names student 3 while two are left. The commit has to notice that before
    // it writes, or it would address a student past the end of the sheet.
    m_window->hideEntryField();
    EXPECT_FALSE(entry()->isVisible());
    EXPECT_EQ(m_window->document().sheet.studentCount(), 2);
}

TEST_F(EntryTest, MenuShortcutsWorkWhileTypingInACell)
{
    open();
    show(makeSheet(3, 3));
    clickAt(165, 20);
    ASSERT_TRUE(entry()->hasFocus());
    for (const char* name : {"mnuAddA", "mnuInputA", "mnuHowToUse", "mnuAddS"}) {
        QAction* action = m_window->menuEntry(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        bool triggered = false;
        // Stand in for the command: note the trigger and stop it from running.
        QObject::disconnect(action, &QAction::triggered, m_window.get(), nullptr);
        QObject::connect(action, &QAction::triggered, [&triggered] { triggered = true; });
        const QKeySequence keys = action->shortcut();
        // Sent to the box, because a focused text field is offered a key before shortcuts are and
        // could keep it as typing.
        QTest::keySequence(entry(), keys);
        EXPECT_TRUE(triggered) << name;
    }
}

// Ctrl+X, Ctrl+C and Ctrl+V cut, copy and paste the box's text (the double
// fails on any dialog, the Exit question included); with the grid holding
// the keys Ctrl+X is Exit again.
TEST_F(EntryTest, ClipboardKeysActOnTheBoxWhileItIsOpen)
{
    open();
    show(makeSheet(3, 3));
    clickAt(165, 20);
    QTest::keyClicks(entry(), QStringLiteral("7.5"));
    // Typing leaves nothing selected, and copy and cut act on a selection.
    entry()->selectAll();
    QTest::keyClick(entry(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("7.5"));
    EXPECT_EQ(entry()->text(), QStringLiteral("7.5"));
    // Emptied between the two, so the text found after Ctrl+X was put there by the cut and is not
    // left from the copy.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(entry(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("7.5"));
    EXPECT_EQ(entry()->text(), QString());
    QTest::keyClick(entry(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(entry()->text(), QStringLiteral("7.5"));
    EXPECT_TRUE(entry()->isVisible());
    EXPECT_TRUE(m_dialogs.shown().empty());

    // Closes the box and hands the focus to the grid, which is what changes the meaning of Ctrl+X
    // below. The stored 7.5 is rounded to 8.
    QTest::keyClick(entry(), Qt::Key_Return);
    EXPECT_EQ(cell(1, 1), QStringLiteral("8"));
    ASSERT_TRUE(surface()->hasFocus());
    m_dialogs.expectMessage(DialogService::Reply::No);
    QTest::keyClick(surface(), Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown(0).title, QStringLiteral("Exit Check"));
}

TEST_F(EntryTest, AMenuCommandStoresTheCellBeingTypedFirst)
{
    open();
    show(makeSheet(3, 3));
    clickAt(165, 20);
    QTest::keyClicks(entry(), QStringLiteral("7"));
    // Any entry; one without a command shows no dialog.
    m_window->runMenuCommand(QStringLiteral("mnuWithoutCommand"));
    EXPECT_FALSE(entry()->isVisible());
    EXPECT_EQ(cell(1, 1), QStringLiteral("7"));
}

TEST_F(EntryTest, ClosingStoresTheCellBeingTypedBeforeTheSaveOffer)
{
    open();
    const QString path =
        QDir(TeacherFolders(m_folder.path()).grades).filePath(QStringLiteral("Typed.qly"));
    show(makeSheet(3, 3));
    // With a file name and the plain Save mode set, the save needs no file dialog, and a single
    // answer is enough.
    m_window->document().currentFile = path;
    m_window->document().saveMode = SaveMode::Save;
    // The sheet counts as saved until the typed cell is committed. If closing checked for changes
    // first, it would make no offer and the 7 would be lost.
    m_window->document().unsavedChanges = false;
    clickAt(165, 20);
    QTest::keyClicks(entry(), QStringLiteral("7"));

    m_dialogs.expectMessage(DialogService::Reply::Yes);
    EXPECT_TRUE(m_window->close());
    GradeSheet saved;
    QString error;
    // Read back from disk, since the document in memory would hold the 7 even if the save had come
    // before the commit.
    ASSERT_TRUE(readSheetFile(path, saved, &error)) << error.toStdString();
    EXPECT_EQ(saved.score(0, 0), ScoreCell::text(QStringLiteral("7")));
}

// ------------------------------------------------------------ keyboard entry

TEST_F(EntryTest, KeysCommitTheCellAndOpenItsNeighbourScrollingItIntoView)
{
    // One key after typing; `typed` empty means the cell is left as opened.
    struct Step
    {
        QString typed;
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so those steps use that key
        // and not Key_Tab.
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = {};
    };
    struct Case
    {
        const char* what;
        int scrollStudent;
        int scrollAssignment;
        // Numbers of the assignment and student, not screen positions; the loop works out the
        // click from these and the scroll values.
        std::pair<int, int> clicked; // (assignment, student) on screen
        std::vector<Step> steps;
        std::pair<int, int> open;                                    // the cell open at the end
        // May be empty. Where the box cannot move, the list avoids the cell itself, as its text is
        // not stored yet; the last-student case instead checks that student 24 was left alone.
        std::vector<std::pair<std::pair<int, int>, QString>> stored; // cells and their text
        int topStudent;
        int leftAssignment;
        bool keepAsked = false; // a score above the 10 points is kept
    };
    // The bars run from 1 to 6 both ways: 25 students with 20 rows shown, 20 assignments with 15
    // columns. Leaving row 20 downwards brings the top student to 2, a scroll of one and not of a
    // page. In the case with Left, the caret starts after 12, two presses bring it to the start,
    // and the third changes the cell and triggers the question about 12.
    const Case cases[] = {
        {"Down opens the cell below",
         1,
         1,
         {1, 1},
         {{"7", Qt::Key_Down}},
         {1, 2},
         {{{1, 1}, "7"}},
         1,
         1},
        {"Up opens the cell above",
         1,
         1,
         {1, 3},
         {{"5", Qt::Key_Up}},
         {1, 2},
         {{{1, 3}, "5"}},
         1,
         1},
        {"Tab opens the next assignment",
         1,
         1,
         {1, 1},
         {{"8", Qt::Key_Tab}},
         {2, 1},
         {{{1, 1}, "8"}},
         1,
         1},
        {"Shift+Tab opens the previous assignment",
         1,
         1,
         {2, 1},
         {{"9", Qt::Key_Backtab, Qt::ShiftModifier}},
         {1, 1},
         {{{2, 1}, "9"}},
         1,
         1},
        {"a column typed with Down, each value stored",
         1,
         1,
         {3, 1},
         {{"1", Qt::Key_Down}, {"2", Qt::Key_Down}, {"e", Qt::Key_Down}},
         {3, 4},
         {{{3, 1}, "1"}, {{3, 2}, "2"}, {{3, 3}, "E"}},
         1,
         1},
        {"Right at the end of the typed text",
         1,
         1,
         {1, 1},
         {{"6", Qt::Key_Right}},
         {2, 1},
         {{{1, 1}, "6"}},
         1,
         1},
        {"Left inside the text moves the caret, at its start the cell",
         1,
         1,
         {2, 1},
         {{"12", Qt::Key_Left}, {"", Qt::Key_Left}, {"", Qt::Key_Left}},
         {1, 1},
         {{{2, 1}, "12"}},
         1,
         1,
         true},
        {"Right on a just-opened cell moves at once",
         1,
         1,
         {1, 1},
         {{"", Qt::Key_Right}},
         {2, 1},
         {{{1, 1}, "2"}},
         1,
         1},
        {"Down past the last shown row scrolls one student",
         1,
         1,
         {1, 20},
         {{"4", Qt::Key_Down}},
         {1, 21},
         {{{1, 20}, "4"}},
         2,
         1},
        {"Up above the first shown row scrolls back",
         3,
         1,
         {1, 3},
         {{"", Qt::Key_Up}},
         {1, 2},
         {},
         2,
         1},
        {"Tab past the last shown column scrolls one assignment",
         1,
         1,
         {15, 1},
         {{"3", Qt::Key_Tab}},
         {16, 1},
         {{{15, 1}, "3"}},
         1,
         2},
        {"Shift+Tab before the first shown column scrolls back",
         1,
         4,
         {4, 1},
         {{"", Qt::Key_Backtab, Qt::ShiftModifier}},
         {3, 1},
         {},
         1,
         3},
        {"Down at the last student: the box stays, not yet stored",
         6,
         1,
         {1, 25},
         {{"3", Qt::Key_Down}},
         {1, 25},
         {{{1, 24}, "<not text>"}},
         6,
         1},
        {"Tab at the last assignment: the box stays",
         1,
         6,
         {20, 1},
         {{"3", Qt::Key_Tab}},
         {20, 1},
         {},
         1,
         6},
        {"Shift+Tab and Up at the first cell: the box stays",
         1,
         1,
         {1, 1},
         {{"", Qt::Key_Backtab, Qt::ShiftModifier}, {"", Qt::Key_Up}},
         {1, 1},
         {},
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        show(makeSheet(25, 20)); // 20 of 25 rows and 15 of 20 columns shown
        bar("vsbS")->setValue(c.scrollStudent);
        bar("hsbA")->setValue(c.scrollAssignment);
        if (c.keepAsked)
            m_dialogs.expectMessage(DialogService::Reply::Yes);
        const auto [a, s] = c.clicked;
        // Aims 5 pixels inside the cell. Student 25 with the list scrolled to 6 gives y = 14 * 20
        // + 5 = 285, the last row shown.
        clickAt(150 + 30 * (a - c.scrollAssignment) + 5, 14 * (s - c.scrollStudent + 1) + 5);
        // Confirms the starting cell, so a wrong click is not blamed on the keys.
        ASSERT_EQ(hit(), c.clicked);
        for (const Step& step : c.steps) {
            QTest::keyClicks(entry(), step.typed);
            // The same box is moved from cell to cell, so each step finds the keys going to
            // wherever the previous one left it.
            QTest::keyClick(entry(), step.key, step.modifiers);
        }

        EXPECT_EQ(hit(), c.open);
        EXPECT_TRUE(entry()->hasFocus()); // a caret, never a box left without one
        EXPECT_EQ(m_window->topStudent(), c.topStudent);
        EXPECT_EQ(m_window->leftAssignment(), c.leftAssignment);
        // The box sits over its cell as it is now drawn.
        EXPECT_EQ(entry()->pos(), QPoint(150 + 30 * (c.open.first - c.leftAssignment),
                                         14 * (c.open.second - c.topStudent + 1)));
        for (const auto& [at, text] : c.stored)
            EXPECT_EQ(cell(at.first, at.second), text) << at.first << "," << at.second;
        // True for the last student and the last assignment, where the final key had nowhere to
        // go. The typed 3 must still be in the box.
        if (!c.steps.empty() && !c.steps.back().typed.isEmpty() && c.open == c.clicked) {
            EXPECT_EQ(entry()->text(), c.steps.back().typed); // still being typed
        }
    }
}

TEST_F(EntryTest, EnterStillClosesTheBoxAndLeavesTheKeysToTheGrid)
{
    open();
    show(makeSheet(25, 3));
    typeInto(165, 20, QStringLiteral("9"));
    EXPECT_FALSE(entry()->isVisible());
    EXPECT_EQ(cell(1, 1), QStringLiteral("9"));
    EXPECT_TRUE(surface()->hasFocus());
    // The keys move the grid's cursor on from the cell just typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(hit(), std::make_pair(1, 1));
    QTest::keyClick(entry(), Qt::Key_Return);
    // With the box closed, Down moves the cursor without opening a cell; the Enter after it opens
    // student 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(hit(), std::make_pair(1, 2));
}

TEST_F(EntryTest, TheWheelOverTheGridMovesTheScrollBars)
{
    // Read from the application, because the number of lines per notch is a system setting.
    const int lines = QApplication::wheelScrollLines();
    struct Case
    {
        const char* what;
        int fromStudent;
        // In Qt's unit of an eighth of a degree, one notch is 120. Negative y turns the wheel
        // towards the user, which raises the bar's value.
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        int topStudent;
        int leftAssignment;
    };
    // 45 students and 40 assignments: both bars run 1..26.
    const Case cases[] = {
        {"wheel down", 1, {0, -120}, {}, 1 + lines, 1},
        {"wheel up", 10, {0, 120}, {}, 10 - lines, 1},
        {"Shift+wheel down", 1, {0, -120}, Qt::ShiftModifier, 1, 1 + lines},
        {"sideways wheel", 1, {-120, 0}, {}, 1, 1 + lines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        show(makeSheet(45, 40));
        bar("vsbS")->setValue(c.fromStudent);
        // The grid lying over the canvas leaves the wheel to the surface.
        const QPointF at(300, 100);
        // The pixel delta is left null, as with an ordinary mouse, so the handler has the angle
        // alone to work from.
        QWheelEvent event(at, surface()->mapToGlobal(at), QPoint(), c.angle, Qt::NoButton,
                          c.modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface(), &event);

        EXPECT_EQ(bar("vsbS")->value(), c.topStudent);
        EXPECT_EQ(bar("hsbA")->value(), c.leftAssignment);
        // The bars' change handlers ran: the positions moved and the columns were redrawn.
        EXPECT_EQ(m_window->topStudent(), c.topStudent);
        EXPECT_EQ(m_window->leftAssignment(), c.leftAssignment);
        // The first line of the number column is the top student's number, so this checks the
        // redrawn text and not just the stored position.
        EXPECT_EQ(columnText("txtSN").section(u'\n', 0, 0), QString::number(c.topStudent));
    }
}
