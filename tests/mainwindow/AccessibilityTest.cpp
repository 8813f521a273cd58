// The window as assistive technology reads it, through Qt's accessibility
// interfaces (the same ones the desktop's accessibility bus reads): the grid
// as a table of the whole sheet, its cells' states and actions, the entry
// box and the headings. The events these send are checked on a real
// display (AccessibilityEventsTest).

#include "AccessibilityFixture.h"

#include "ClickableLabel.h"
#include "EntryField.h"

#include <QLabel>

using AccessibilityTest = AccessibilityFixture;

TEST_F(AccessibilityTest, TheGridIsATableOfTheWholeSheet)
{
    open();
    show(classSheet());
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(table()->role(), QAccessible::Table);
    EXPECT_EQ(table()->text(QAccessible::Name), QStringLiteral("Grade sheet"));
    EXPECT_EQ(table()->text(QAccessible::Description),
              QStringLiteral("30 students, 15 assignments"));
    ASSERT_NE(tableOf(), nullptr);
    // Every student, then the two averages rows; every assignment, then the
    // five figures.
    EXPECT_EQ(tableOf()->rowCount(), 32);
    EXPECT_EQ(tableOf()->columnCount(), 20);
    EXPECT_EQ(table()->childCount(), 32 * 20);
    EXPECT_EQ(table()->child(20 * 3 + 4), tableOf()->cellAt(3, 4));
    EXPECT_EQ(table()->indexOfChild(tableOf()->cellAt(3, 4)), 20 * 3 + 4);

    EXPECT_EQ(rowHeader(0), QStringLiteral("Adams-Whitfield, Olivia"));
    EXPECT_EQ(rowHeader(29), QStringLiteral("Student 30"));
    EXPECT_EQ(rowHeader(30), QStringLiteral("Average Score"));
    EXPECT_EQ(rowHeader(31), QStringLiteral("Average Percent"));
    const QString columns[] = {"Quiz 1, 10 points", "Bonus, 1 point", "Assignment 3, 20 points"};
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(columnHeader(c), columns[c]);
    const QString figures[] = {"Points earned", "Points possible", "Percentage", "Letter grade",
                               "Rank"};
    for (int f = 0; f < 5; ++f)
        EXPECT_EQ(columnHeader(15 + f), figures[f]);
    EXPECT_EQ(tableOf()->columnDescription(0), columns[0]);
    EXPECT_EQ(tableOf()->rowDescription(0), QStringLiteral("Adams-Whitfield, Olivia"));

    // The cells as stored, an empty one as "blank".
    EXPECT_EQ(text(0, 0), QStringLiteral("8"));
    EXPECT_EQ(text(0, 1), QStringLiteral("7.5"));
    EXPECT_EQ(text(0, 2), QStringLiteral("E"));
    EXPECT_EQ(text(0, 3), QStringLiteral("blank"));
    // The figures as the window worked them out, for students out of view too.
    for (const int s : {0, 29}) {
        const StudentFigures& f = m_window->figures().students[size_t(s)];
        EXPECT_EQ(text(s, 15), QString::number(f.pointsEarned));
        EXPECT_EQ(text(s, 16), QString::number(f.pointsPossible));
        EXPECT_EQ(text(s, 17), f.percentage);
        EXPECT_EQ(text(s, 18), f.letterGrade);
        EXPECT_EQ(text(s, 19), QString::number(f.rank));
    }
    const SheetFigures& sheetFigures = m_window->figures();
    EXPECT_EQ(text(30, 4), QString::number(sheetFigures.assignments[4].average));
    EXPECT_EQ(text(31, 4), QString::number(sheetFigures.assignments[4].percent));
    EXPECT_EQ(text(30, 15), QString::number(*sheetFigures.columnAverages[0]));
    EXPECT_EQ(text(30, 18), sheetFigures.classLetterGrade);
    EXPECT_EQ(text(31, 18), QString());
    // The class average is the table's caption.
    ASSERT_NE(tableOf()->caption(), nullptr);
    EXPECT_EQ(tableOf()->caption()->text(QAccessible::Name), labelText("lblClassAvg"));

    // A row beyond the shown twenty is there, off screen, below the grid.
    QAccessibleInterface* shown = tableOf()->cellAt(0, 0);
    QAccessibleInterface* hidden = tableOf()->cellAt(25, 0);
    EXPECT_FALSE(shown->state().offscreen);
    EXPECT_TRUE(hidden->state().offscreen);
    EXPECT_GT(hidden->rect().top(), shown->rect().top() + 20 * 14);
    EXPECT_EQ(table()->childAt(shown->rect().center().x(), shown->rect().center().y()), shown);
    // Scores can be typed; figures and averages are read only.
    EXPECT_TRUE(shown->state().editable);
    EXPECT_TRUE(tableOf()->cellAt(0, 17)->state().readOnly);
    EXPECT_TRUE(tableOf()->cellAt(30, 0)->state().readOnly);
}

// Asked to take the focus, a cell gets the cursor and the grid scrolls to
// it; a score cell asked to be pressed opens the entry box.
TEST_F(AccessibilityTest, ACellAskedForTheFocusIsScrolledTo)
{
    open(QSize(640, 480)); // ten columns shown
    show(classSheet());
    // A box left open on a cell is stored and closed first.
    QTest::mouseClick(m_window->centralWidget(), Qt::LeftButton, {}, QPoint(165, 20));
    auto* entry = m_window->findChild<EntryField*>(QStringLiteral("txtEnter"));
    QTest::keyClicks(entry, QStringLiteral("3"));
    QAccessibleInterface* far = tableOf()->cellAt(25, 12);
    ASSERT_TRUE(far->actionInterface());
    far->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(grid()->hasFocus());
    EXPECT_EQ(grid()->cursor(), (GridCursor{26, 13, 0}));
    EXPECT_EQ(m_window->topStudent(), 7);
    EXPECT_EQ(m_window->leftAssignment(), 4);
    EXPECT_FALSE(far->state().offscreen);
    EXPECT_TRUE(far->state().focused);
    EXPECT_EQ(table()->focusChild(), far);
    EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(text(0, 0), QStringLiteral("3"));

    far->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(entry->hasFocus());
    EXPECT_EQ(m_window->selectedAssignment(), 13);
    EXPECT_EQ(m_window->selectedStudent(), 26);
    // The averages and the rank are read, never focused.
    EXPECT_TRUE(tableOf()->cellAt(30, 0)->actionInterface()->actionNames().isEmpty());
    EXPECT_FALSE(tableOf()->cellAt(0, 19)->state().focusable);
}

// The entry box says which cell it is on, with the value the cell holds.
TEST_F(AccessibilityTest, TheBoxNamesItsCell)
{
    open();
    show(classSheet());
    grid()->setCursor({1, 4, 0});
    grid()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    auto* entry = m_window->findChild<EntryField*>(QStringLiteral("txtEnter"));
    ASSERT_TRUE(entry->hasFocus());
    EXPECT_EQ(entry->accessibleName(),
              QStringLiteral("Adams-Whitfield, Olivia, Test 4, 10 points"));
    EXPECT_EQ(entry->accessibleDescription(), QStringLiteral("blank"));
    press(Qt::Key_Escape);
    QTest::mouseClick(m_window->centralWidget(), Qt::LeftButton, {}, QPoint(185, 34));
    EXPECT_EQ(entry->accessibleName(), QStringLiteral("Student 2, Bonus, 1 point"));
    EXPECT_EQ(entry->accessibleDescription(), QString::number((1 + 1 + 2) % 11));
}

// The headings read as toggle buttons: their name says the mode, their
// description what Space does, their checked state the second mode.
TEST_F(AccessibilityTest, TheHeadingsAreToggleButtonsThatSayTheirMode)
{
    open();
    show(classSheet());
    auto* heading = m_window->findChild<ClickableLabel*>(QStringLiteral("lblStudent"));
    QAccessibleInterface* toggle = QAccessible::queryAccessibleInterface(heading);
    EXPECT_EQ(toggle->role(), QAccessible::Button);
    EXPECT_TRUE(toggle->state().checkable);
    EXPECT_TRUE(toggle->state().focusable);
    EXPECT_FALSE(toggle->state().checked);
    EXPECT_EQ(toggle->text(QAccessible::Name), QStringLiteral("Student Name"));
    EXPECT_EQ(toggle->text(QAccessible::Description),
              QStringLiteral("The students' names are shown. Space shows their aliases."));

    toggle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(m_window->studentHeading(), MainWindow::StudentHeading::Aliases);
    EXPECT_TRUE(toggle->state().checked);
    EXPECT_EQ(toggle->text(QAccessible::Name), QStringLiteral("Student Alias"));

    QAccessibleInterface* number = QAccessible::queryAccessibleInterface(
        m_window->findChild<ClickableLabel*>(QStringLiteral("lblSN")));
    EXPECT_EQ(number->text(QAccessible::Name), QStringLiteral("#, student numbers"));
}
