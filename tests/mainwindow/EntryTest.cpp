#include "WindowFixture.h"

#include "AppFolders.h"
#include "EntryField.h"
#include "SheetFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

namespace {

class EntryTest : public WindowFixture
{
protected:
    QWidget* surface() const { return m_window->centralWidget(); }
    EntryField* entry() const
    {
        return m_window->findChild<EntryField*>(QStringLiteral("txtEnter"));
    }
    void clickAt(int x, int y) { QTest::mouseClick(surface(), Qt::LeftButton, {}, QPoint(x, y)); }
    // A press at a position between pixels, as a tablet or a scaled screen may give.
    void pressAt(QPointF position)
    {
        QMouseEvent press(QEvent::MouseButtonPress, position, surface()->mapToGlobal(position),
                          Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(surface(), &press);
    }
    // Opens a cell, types `text` over its selected value and presses Enter.
    void typeInto(int x, int y, const QString& text)
    {
        clickAt(x, y);
        ASSERT_TRUE(entry()->isVisible());
        QTest::keyClicks(entry(), text);
        QTest::keyClick(entry(), Qt::Key_Return);
    }
    QString cell(int assignment, int student) const
    {
        const ScoreCell& value = m_window->document().sheet.score(assignment - 1, student - 1);
        return value.kind() == ScoreCell::Kind::Text ? value.textValue()
                                                     : QStringLiteral("<not text>");
    }
    // The cell a click selected, as (assignment, student); (0, 0) for a miss.
    std::pair<int, int> hit()
    {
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
        QPointF click;
        std::pair<int, int> cell; // (0, 0): a miss
    };
    const QSize normal(1024, 768);
    const QSize compact(640, 480);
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
        bar("vsbS")->setValue(c.scrollStudent);
        bar("hsbA")->setValue(c.scrollAssignment);
        pressAt(c.click);
        EXPECT_EQ(hit(), c.cell);
    }
}

TEST_F(EntryTest, BoxOpensOverTheCellWithItsValueSelected)
{
    open();
    GradeSheet sheet = makeSheet(3, 3);
    sheet.setScore(1, 2, ScoreCell::real(8.5));
    show(sheet);
    clickAt(150 + 30 + 10, 14 * 3 + 5); // assignment 2, student 3
    ASSERT_TRUE(entry()->isVisible());
    EXPECT_EQ(entry()->pos(), QPoint(180, 42));
    EXPECT_EQ(entry()->text(), QStringLiteral("8.5"));
    EXPECT_TRUE(entry()->hasFocus());
    EXPECT_EQ(entry()->selectedText(), QStringLiteral("8.5"));
    EXPECT_FALSE(m_window->document().unsavedChanges);
}

TEST_F(EntryTest, TypedTextIsNormalisedWhenEnterIsPressed)
{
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
        m_window->document().unsavedChanges = false;
        typeInto(165, 20, typed);
        EXPECT_FALSE(entry()->isVisible());
        EXPECT_EQ(cell(1, 1), stored);
        EXPECT_TRUE(m_window->document().unsavedChanges);
    }
}

TEST_F(EntryTest, EmptiedBoxStoresZeroAndTypingStopsAtThreeCharacters)
{
    open();
    show(makeSheet(3, 3));
    clickAt(165, 20);
    QTest::keyClick(entry(), Qt::Key_Delete);
    QTest::keyClick(entry(), Qt::Key_Return);
    EXPECT_EQ(cell(1, 1), QStringLiteral("0"));

    clickAt(165, 20);
    QTest::keyClicks(entry(), QStringLiteral("12345"));
    EXPECT_EQ(entry()->text(), QStringLiteral("123"));
}

TEST_F(EntryTest, AValueLongerThanTheTypingLimitSurvivesOpeningAndLeaving)
{
    open();
    GradeSheet sheet = makeSheet(3, 3);
    sheet.setScore(0, 0, ScoreCell::text(QStringLiteral("87.25")));
    show(sheet);
    clickAt(165, 20);
    EXPECT_EQ(entry()->text(), QStringLiteral("87.25"));
    QTest::keyClick(entry(), Qt::Key_Return);
    EXPECT_EQ(cell(1, 1), QStringLiteral("87.25"));
}

TEST_F(EntryTest, ClickingASecondCellStoresTheFirstAndOpensTheSecond)
{
    open();
    show(makeSheet(3, 3));
    clickAt(165, 20); // assignment 1, student 1
    QTest::keyClicks(entry(), QStringLiteral("6"));
    clickAt(195, 34); // assignment 2, student 2
    EXPECT_EQ(cell(1, 1), QStringLiteral("6"));
    EXPECT_TRUE(m_window->document().unsavedChanges);
    ASSERT_TRUE(entry()->isVisible());
    EXPECT_EQ(hit(), std::make_pair(2, 2));
    EXPECT_EQ(entry()->pos(), QPoint(180, 28));
    EXPECT_TRUE(entry()->hasFocus());

    clickAt(260, 400); // a miss: the box closes and stores what it holds
    EXPECT_FALSE(entry()->isVisible());
    EXPECT_EQ(cell(2, 2), QStringLiteral("4"));
}

TEST_F(EntryTest, ScrollingWhileTypingCommitsAndHidesTheBox)
{
    open();
    show(makeSheet(25, 3));
    clickAt(165, 20);
    QTest::keyClicks(entry(), QStringLiteral("9"));
    bar("vsbS")->setValue(2);
    EXPECT_FALSE(entry()->isVisible());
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
    for (const char* name : {"mnuAddA", "mnuExit", "mnuHowToUse", "mnuAddS"}) {
        QAction* action = m_window->menuEntry(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        bool triggered = false;
        // Stand in for the command: note the trigger and stop it from running.
        QObject::disconnect(action, &QAction::triggered, m_window.get(), nullptr);
        QObject::connect(action, &QAction::triggered, [&triggered] { triggered = true; });
        const QKeySequence keys = action->shortcut();
        QTest::keySequence(entry(), keys);
        EXPECT_TRUE(triggered) << name;
    }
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
    const QString path = QDir(gradesFolder(m_folder.path())).filePath(QStringLiteral("Typed.qly"));
    show(makeSheet(3, 3));
    m_window->document().currentFile = path;
    m_window->document().saveMode = SaveMode::Save;
    m_window->document().unsavedChanges = false;
    clickAt(165, 20);
    QTest::keyClicks(entry(), QStringLiteral("7"));

    m_dialogs.expectMessage(DialogService::Reply::Yes);
    EXPECT_TRUE(m_window->close());
    GradeSheet saved;
    QString error;
    ASSERT_TRUE(readSheetFile(path, saved, &error)) << error.toStdString();
    EXPECT_EQ(saved.score(0, 0), ScoreCell::text(QStringLiteral("7")));
}
