/*
 * Drives the main window's Edit menu and checks that undo and redo bring back the whole document
 * state: the encoded sheet, the grading policy, the drawn columns and the unsaved flag. A test
 * calls open() first, since m_window is used from then on, shows a generated sheet and takes a
 * snapshot. It then makes a change by menu command, by typing in a cell or by running the history
 * directly, and compares with the snapshot after undo or redo. Dialog answers are queued on
 * m_dialogs before the command that asks for them, in the order of the questions.
 */
#include "WindowFixture.h"

#include "AppFolders.h"
#include "EntryField.h"
#include "SheetFile.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

using Reply = DialogService::Reply;

// The helpers look up the menu entries and the entry box by object name at each call, so no
// pointer is kept from one open() to the next.
class EditMenuTest : public WindowFixture
{
protected:
    QAction* undoEntry() const { return m_window->menuEntry(QStringLiteral("mnuUndo")); }
    QAction* redoEntry() const { return m_window->menuEntry(QStringLiteral("mnuRedo")); }
    EntryField* entry() const
    {
        return m_window->findChild<EntryField*>(QStringLiteral("txtEnter"));
    }
    // What Save would write now.
    QByteArray savedBytes() const
    {
        QByteArray bytes;
        QString error;
        // EXPECT and not ASSERT: a GoogleTest ASSERT returns without a value, which does not
        // compile in a function that returns bytes.
        EXPECT_TRUE(encodeSheet(m_window->document().sheet, bytes, &error));
        return bytes;
    }
    void typeIntoFirstCell(const QString& text)
    {
        // The point lies in the cell of assignment 1, student 1, which spans x 150 to 179 and y 14
        // to 27. The click opens the box with its old value selected, so the keys that follow
        // replace that value.
        QTest::mouseClick(m_window->centralWidget(), Qt::LeftButton, {}, QPoint(165, 20));
        QTest::keyClicks(entry(), text);
    }
};

} // namespace

TEST_F(EditMenuTest, SitsBetweenFileAndOptionsWithItsShortcuts)
{
    open();
    const QList<QAction*> bar = m_window->menuBar()->actions();
    // Stops the test here if the bar is too short, since the next lines index entries 0 to 2.
    ASSERT_GE(bar.size(), 3);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(bar[1]->text(), QStringLiteral("&Edit"));
    EXPECT_EQ(bar[2]->text(), QStringLiteral("&Options"));
    QAction* dropped = m_window->menuEntry(QStringLiteral("mnuUndoLimit"));
    // Comparing the whole list fixes the order as well, and would also fail on an extra entry or
    // separator.
    EXPECT_EQ(bar[1]->menu()->actions(), (QList<QAction*>{undoEntry(), redoEntry(), dropped}));
    EXPECT_FALSE(dropped->isVisible()); // shown only once old steps are dropped
    EXPECT_EQ(undoEntry()->shortcuts(),
              QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    // The order counts: QAction treats the first shortcut as the primary one, which menus display.
    // Ctrl+Shift+Z and Ctrl+Y are each pressed in a later test.
    EXPECT_EQ(redoEntry()->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                   QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    EXPECT_FALSE(undoEntry()->isEnabled());
    EXPECT_FALSE(redoEntry()->isEnabled());
}

TEST_F(EditMenuTest, AMenuCommandIsOneStepThatUndoAndRedoTakeBackAndMakeAgain)
{
    open();
    show(makeSheet(3, 2));
    const QByteArray before = savedBytes();
    const QString namesBefore = columnText("txtS");
    // The command asks two questions, so two answers are queued; the first is used for the first
    // question.
    m_dialogs.expectInput(QStringLiteral("Aaron, Al")).expectInput(QStringLiteral("Al"));
    m_window->runMenuCommand(QStringLiteral("mnuAddS"));
    const QByteArray after = savedBytes();
    const QString namesAfter = columnText("txtS");
    // Without a real change the comparisons after undo and redo would pass even if neither did
    // anything.
    ASSERT_NE(after, before);
    EXPECT_EQ(undoEntry()->text(), QStringLiteral("Undo Add Student"));
    EXPECT_TRUE(undoEntry()->isEnabled());

    // Cleared so that the true value expected below can come only from the undo itself; the same
    // is done before the redo.
    m_window->document().unsavedChanges = false;
    undoEntry()->trigger();
    EXPECT_EQ(savedBytes(), before);
    EXPECT_EQ(columnText("txtS"), namesBefore); // redrawn
    EXPECT_TRUE(m_window->document().unsavedChanges);
    // With its single step undone the entry loses the command's name, and the name moves over to
    // Redo.
    EXPECT_EQ(undoEntry()->text(), QStringLiteral("Undo"));
    EXPECT_FALSE(undoEntry()->isEnabled());
    EXPECT_EQ(redoEntry()->text(), QStringLiteral("Redo Add Student"));

    m_window->document().unsavedChanges = false;
    // Redo is made by its second shortcut here, sent to the window, so the key binding is tested
    // along with the history.
    QTest::keySequence(m_window.get(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    EXPECT_EQ(savedBytes(), after);
    EXPECT_EQ(columnText("txtS"), namesAfter);
    EXPECT_TRUE(m_window->document().unsavedChanges);
    EXPECT_EQ(redoEntry()->text(), QStringLiteral("Redo"));
}

TEST_F(EditMenuTest, ACommandCancelledAtItsFirstQuestionAddsNoStep)
{
    open();
    show(makeSheet(3, 2));
    // The cancelled input is followed by a message from the command, so both are queued.
    m_dialogs.expectInputCancel().expectMessage();
    m_window->runMenuCommand(QStringLiteral("mnuAddS"));
    EXPECT_FALSE(undoEntry()->isEnabled());
    EXPECT_TRUE(m_window->document().unsavedChanges); // as the command always did
}

TEST_F(EditMenuTest, CtrlZWhileTypingStoresTheCellAndTakesItBack)
{
    open();
    show(makeSheet(3, 2));
    const QByteArray before = savedBytes();
    // A 9 is within the 10 points an assignment is worth, so storing it raises no question that
    // would need a queued answer.
    typeIntoFirstCell(QStringLiteral("9"));
    QTest::keyClick(entry(), Qt::Key_Return);
    ASSERT_EQ(undoEntry()->text(), QStringLiteral("Undo Score Entry"));
    const QByteArray typed = savedBytes();

    typeIntoFirstCell(QStringLiteral("4"));
    // The key goes to the open box, not to the window. The 4 must first be committed as a second
    // step and then undone; undoing without the commit would take back the 9 instead.
    QTest::keySequence(entry(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_FALSE(entry()->isVisible());
    EXPECT_EQ(savedBytes(), typed); // the 4 is taken back, the 9 stays
    EXPECT_EQ(undoEntry()->text(), QStringLiteral("Undo Score Entry"));

    // With the box closed the window takes the shortcut, and the remaining step, the 9, is undone.
    // Ctrl+Y then redoes just that step, which leads back to the 9 and not to the 4.
    QTest::keySequence(m_window.get(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(savedBytes(), before);
    QTest::keySequence(m_window.get(), QKeySequence(QStringLiteral("Ctrl+Y")));
    EXPECT_EQ(savedBytes(), typed);
}

// Past the history's bound of steps, the menu says under Redo that older
// changes can no longer be undone; a new history forgets it.
TEST_F(EditMenuTest, TheMenuSaysWhenOldStepsAreDropped)
{
    open();
    show(makeSheet(3, 2));
    QAction* dropped = m_window->menuEntry(QStringLiteral("mnuUndoLimit"));
    // Runs maxSteps + 1 changes. The check comes before each run, so at i == maxSteps the history
    // is exactly full and the note must still be hidden; the one run after it pushes out the
    // oldest step.
    for (int i = 0; i <= SheetHistory::maxSteps; ++i) {
        EXPECT_FALSE(dropped->isVisible()) << i;
        m_window->history().run(QStringLiteral("Edit Title"),
                                [&] { m_window->document().sheet.setTitle(QString::number(i)); });
    }
    EXPECT_TRUE(dropped->isVisible());
    // The note is plain information in the menu: visible, but not something to choose.
    EXPECT_FALSE(dropped->isEnabled());
    EXPECT_EQ(dropped->text(), QStringLiteral("Older changes can no longer be undone"));
    EXPECT_TRUE(undoEntry()->isEnabled());

    const QString path =
        QDir(TeacherFolders(m_folder.path()).grades).filePath(QStringLiteral("Class.qly"));
    QString error;
    ASSERT_TRUE(writeSheetFile(path, makeSheet(4, 2), &error)) << error.toStdString();
    // Opening a file over unsaved changes asks a question first. Clearing the flag avoids it, so
    // the file choice is the only answer to queue.
    m_window->document().unsavedChanges = false;
    m_dialogs.expectOpenFile(path);
    m_window->runMenuCommand(QStringLiteral("mnuOpen"));
    EXPECT_FALSE(dropped->isVisible());
}

TEST_F(EditMenuTest, OpeningASheetStartsAnEmptyHistory)
{
    open();
    const QString path =
        QDir(TeacherFolders(m_folder.path()).grades).filePath(QStringLiteral("Class.qly"));
    QString error;
    ASSERT_TRUE(writeSheetFile(path, makeSheet(4, 2), &error)) << error.toStdString();
    show(makeSheet(3, 2));
    typeIntoFirstCell(QStringLiteral("9"));
    QTest::keyClick(entry(), Qt::Key_Return);
    ASSERT_TRUE(undoEntry()->isEnabled());

    // The typed 9 left the sheet unsaved, so the question comes before the file dialog and the
    // answers are queued in that order.
    m_dialogs.expectMessage(Reply::Yes).expectOpenFile(path); // discard the changed sheet
    m_window->runMenuCommand(QStringLiteral("mnuOpen"));

    // Four students instead of three shows that the file was really loaded, and that the history
    // was not emptied by a failed open.
    EXPECT_EQ(m_window->document().sheet.studentCount(), 4);
    EXPECT_FALSE(undoEntry()->isEnabled());
    EXPECT_FALSE(redoEntry()->isEnabled());
}

TEST_F(EditMenuTest, UndoAfterMovingOnTakesBackWhatWasTypedAndTheCellsPassed)
{
    open();
    show(makeSheet(5, 2));
    const QByteArray before = savedBytes();
    typeIntoFirstCell(QStringLiteral("9"));
    // Down twice: the 9 is stored, the second cell is passed as it was (and
    // so stored as text), the third is open untouched.
    QTest::keyClick(entry(), Qt::Key_Down);
    QTest::keyClick(entry(), Qt::Key_Down);
    ASSERT_EQ(m_window->selectedStudent(), 3);

    // A single Ctrl+Z must cover the 9 and the cells merely passed. If passing a cell were a step
    // of its own, the bytes would still differ from the snapshot and Undo would stay enabled.
    QTest::keySequence(entry(), QKeySequence(QStringLiteral("Ctrl+Z")));

    EXPECT_FALSE(entry()->isVisible());
    EXPECT_EQ(savedBytes(), before);
    EXPECT_FALSE(undoEntry()->isEnabled());
    EXPECT_EQ(redoEntry()->text(), QStringLiteral("Redo Score Entry"));
}

TEST_F(EditMenuTest, ACommitRecordsOneStepAndAMoveThatChangesNothingRecordsNone)
{
    open();
    GradeSheet sheet = makeSheet(5, 2);
    // Committing an untouched number turns it into text, which is a change to the cell. Starting
    // with text in the first column removes that effect, so a pure move has nothing to record.
    for (int s = 0; s < 5; ++s)
        sheet.setScore(0, s, ScoreCell::text(QString::number(s))); // as typing leaves them
    show(sheet);
    const SheetHistory& history = m_window->history();

    typeIntoFirstCell(QStringLiteral("9"));
    QTest::keyClick(entry(), Qt::Key_Down); // the move's commit, then the focus leaving
    // Two events try to store the same cell, yet one step is counted: the second finds the value
    // already there.
    EXPECT_EQ(history.stepCount(), 1);
    QTest::keyClick(entry(), Qt::Key_Down); // a cell that holds typed text already
    QTest::keyClick(entry(), Qt::Key_Up);
    QTest::keyClick(entry(), Qt::Key_Return);
    EXPECT_EQ(history.stepCount(), 1);
    EXPECT_EQ(undoEntry()->text(), QStringLiteral("Undo Score Entry"));

    undoEntry()->trigger();
    EXPECT_FALSE(undoEntry()->isEnabled());
    // The first cell was given the text of s = 0, so its old value is the text 0 and not a number.
    EXPECT_EQ(m_window->document().sheet.score(0, 0), ScoreCell::text(QStringLiteral("0")));
}

// Tools > Grading Policy is one step: the figures follow the policy at once,
// Undo gives back the policy that was with its figures, and the 0s it turned
// into blanks; Redo makes it again.
TEST_F(EditMenuTest, AGradingPolicyIsOneStepWithTheBlanksItMade)
{
    open();
    GradeSheet sheet = makeSheet(3, 2);
    sheet.appendAssignment(QStringLiteral("Added"), 10); // a column of 0s
    show(sheet);
    const QByteArray before = savedBytes();
    const SheetFigures figuresBefore = m_window->figures();
    m_dialogs
        .expectPolicy([](PolicyForm& form) {
            // The form is filled in as a user would leave it. The first two assignments go into
            // category 0 and the added one, with -1, into none.
            form.blanksNotGraded = true;
            form.categories = {{QStringLiteral("Tests"), 1, 1}};
            form.categoryOf = {0, 0, -1};
        })
        .expectMessage(Reply::Yes);
    m_window->runMenuCommand(QStringLiteral("mnuPolicy"));

    ASSERT_TRUE(m_window->document().policy);
    EXPECT_TRUE(m_window->document().sheet.score(2, 0).isEmpty());
    // Kept as a copy, because the undo changes the window's figures and the redo must arrive at
    // these again.
    const SheetFigures figuresAfter = m_window->figures();
    EXPECT_NE(figuresAfter.students, figuresBefore.students);
    EXPECT_EQ(undoEntry()->text(), QStringLiteral("Undo Grading Policy"));

    undoEntry()->trigger();
    EXPECT_FALSE(m_window->document().policy);
    EXPECT_EQ(savedBytes(), before);
    EXPECT_EQ(m_window->figures().students, figuresBefore.students);
    EXPECT_EQ(redoEntry()->text(), QStringLiteral("Redo Grading Policy"));

    redoEntry()->trigger();
    ASSERT_TRUE(m_window->document().policy);
    EXPECT_EQ(m_window->document().policy->categories.size(), 1u);
    EXPECT_TRUE(m_window->document().sheet.score(2, 0).isEmpty());
    EXPECT_EQ(m_window->figures().students, figuresAfter.students);

    // Cancel adds no step.
    m_dialogs.expectPolicyCancel();
    m_window->runMenuCommand(QStringLiteral("mnuPolicy"));
    // The redone policy is the one step; a cancelled form must leave the count there.
    EXPECT_EQ(m_window->history().stepCount(), 1);
}

// A command that changes the assignments records the policy with the sheet:
// Undo of Add Assignment takes the new assignment's category back with it.
TEST_F(EditMenuTest, UndoOfAnAssignmentChangeGivesThePolicyBack)
{
    open();
    show(makeSheet(3, 2));
    const GradingPolicy policy{BlankCells::Zero,
                               {{QStringLiteral("Tests"), 1, 0}},
                               {{QStringLiteral("Test 1"), QStringLiteral("Tests")}}};
    // Set straight on the document, past the history, so this policy is the starting state and not
    // a step that Undo could reach.
    m_window->document().policy = policy;
    // The answers are the assignment's name, its points and the choice of option 0, the single
    // category Tests. The policy's assignment list then grows from one entry to two.
    m_dialogs.expectInput(QStringLiteral("Essay"))
        .expectInput(QStringLiteral("10"))
        .expectOptions(std::vector<int>{0});
    m_window->runMenuCommand(QStringLiteral("mnuAddA"));
    const std::optional<GradingPolicy> added = m_window->document().policy;
    ASSERT_TRUE(added);
    EXPECT_EQ(added->assignments.size(), 2u);

    undoEntry()->trigger();
    // The whole policy is compared, so an entry left behind for the removed assignment would fail
    // here.
    EXPECT_EQ(m_window->document().policy, policy);
    redoEntry()->trigger();
    EXPECT_EQ(m_window->document().policy, added);
}
