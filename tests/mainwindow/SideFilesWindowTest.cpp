// The window with a sheet's side files: the figures follow the grading
// policy read with the sheet, a student not graded yet shows blank fields,
// the statistics window shows the categories, and Tools fills a gradebook.
#include "WindowFixture.h"

#include "FiguresOf.h"
#include "FileBytes.h"
#include "GradeCalculation.h"
#include "GridTable.h"
#include "MenuCommands.h"
#include "SheetFile.h"
#include "SideFilePath.h"
#include "StatisticsWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

namespace {

// Homework (weight 1, lowest dropped) and Tests (weight 3); blanks are not
// graded yet, so Cy, with nothing entered, has no figures.
//
//            HW 1/10  HW 2/10  Test/20
//  Ann          4        9       15     Homework 90 %, Tests 75 %: 78.7 C, rank 1
//  Bob          8        6       10     Homework 80 %, Tests 50 %: 57.5 F, rank 2
//
// ((1 x 90 + 3 x 75) / 4 is 78.75; the lower homework of each is dropped.)
//  Cy           -        -        -     not graded yet
const QByteArray policyJson = R"({"blanks": "notGraded",
    "categories": [{"name": "Homework", "weight": 1, "dropLowest": 1},
                   {"name": "Tests", "weight": 3}],
    "assignments": [{"name": "HW 1", "category": "Homework"},
                    {"name": "HW 2", "category": "Homework"},
                    {"name": "Test", "category": "Tests"}]})";

GradeSheet classSheet()
{
    GradeSheet sheet;
    sheet.setTitle(QStringLiteral("Math"));
    sheet.appendAssignment(QStringLiteral("HW 1"), 10);
    sheet.appendAssignment(QStringLiteral("HW 2"), 10);
    sheet.appendAssignment(QStringLiteral("Test"), 20);
    for (const char* name : {"Ann", "Bob", "Cy"})
        sheet.appendStudent(QString::fromLatin1(name), QString());
    const int scores[2][3] = {{4, 9, 15}, {8, 6, 10}};
    for (int s = 0; s < 2; ++s)
        for (int a = 0; a < 3; ++a)
            sheet.setScore(a, s, ScoreCell::whole(qint16(scores[s][a])));
    for (int a = 0; a < 3; ++a)
        sheet.setScore(a, 2, ScoreCell());
    return sheet;
}

class SideFilesWindowTest : public WindowFixture
{
protected:
    // Opens the class sheet, saved with `policy` beside it, as Open does.
    void openClass(const QByteArray& policy)
    {
        m_path = m_folder.filePath(QStringLiteral("Math.qly"));
        QString error;
        ASSERT_TRUE(writeSheetFile(m_path, classSheet(), &error)) << error.toStdString();
        writeFileBytes(sideFilePath(m_path, policyFileEnding), policy);
        openSheetFileCommand(*m_window, m_path);
    }

    QTableWidget* table(StatisticsWindow& window, const char* name) const
    {
        return window.findChild<QTableWidget*>(QString::fromLatin1(name));
    }
    static QStringList rowTexts(const QTableWidget& table, int row)
    {
        QStringList texts;
        for (int column = 0; column < table.columnCount(); ++column)
            texts << (table.item(row, column) ? table.item(row, column)->text() : QString());
        return texts;
    }

    QString m_path;
};

// Every figure of the window comes from the policy; Cy's percentage,
// letter and rank are blank in the rank column and in the table a screen
// reader reads.
TEST_F(SideFilesWindowTest, TheFiguresFollowThePolicyReadWithTheSheet)
{
    open();
    openClass(policyJson);
    MainWindow& window = *m_window;
    ASSERT_TRUE(window.document().policy.has_value());
    const SheetFigures& figures = window.figures();
    EXPECT_EQ(figures, figuresOf(window.document().sheet, window.settings().gradingScale,
                                 window.document().policy));
    EXPECT_NE(figures, recalcSheet(window.document().sheet, window.settings().gradingScale));
    ASSERT_EQ(figures.students.size(), 3u);
    EXPECT_EQ(figures.students[0].percentage, QStringLiteral("78.7"));
    EXPECT_EQ(figures.students[1].percentage, QStringLiteral("57.5"));
    EXPECT_FALSE(figures.students[2].graded);

    QTest::mouseClick(control("lblSN"), Qt::LeftButton);
    EXPECT_EQ(columnText("txtSN"), QStringLiteral("1\n2\n"));

    const GridTable grid(window.document().sheet, figures);
    const auto texts = [&](int row) {
        QStringList cells;
        for (int column = 3; column < grid.columnCount(); ++column)
            cells << grid.cellText(row, column);
        return cells;
    };
    EXPECT_EQ(texts(0), (QStringList{"24", "30", "78.7", "C", "1"})); // HW 1 dropped
    EXPECT_EQ(texts(2), (QStringList{"0", "0", "", "", ""}));
}

// A policy that cannot be read is named once the sheet shows, with its
// designed figures; the file stays as it was, also through Save.
TEST_F(SideFilesWindowTest, AnUnreadablePolicyIsNamedAndTheDesignedFiguresShow)
{
    open();
    m_dialogs.expectMessage();
    openClass(R"({"categories": 3})");
    const QString policyPath = sideFilePath(m_path, policyFileEnding);
    EXPECT_EQ(m_dialogs.shown(0).prompt,
              QStringLiteral("The grading policy %1 could not be read: “categories” is not a "
                             "list. The grade sheet is shown with its points only.")
                  .arg(policyPath));
    EXPECT_EQ(m_window->figures(),
              recalcSheet(m_window->document().sheet, m_window->settings().gradingScale));

    m_window->runMenuCommand(QStringLiteral("mnuSave"));
    EXPECT_EQ(fileBytes(policyPath), R"({"categories": 3})");
}

// The statistics window shows each category's class figures and each
// student's percentage per category with the dropped scores in words;
// both tables are named, and Tab reaches the students' one.
TEST_F(SideFilesWindowTest, TheStatisticsShowTheCategoriesAndTheStudents)
{
    open();
    openClass(policyJson);
    m_window->runMenuCommand(QStringLiteral("mnuStatistics"));
    StatisticsWindow* window = m_window->statisticsWindow();
    ASSERT_NE(window, nullptr);

    QTableWidget* categories = table(*window, "categories");
    ASSERT_NE(categories, nullptr);
    EXPECT_TRUE(categories->isVisible());
    EXPECT_EQ(categories->accessibleName(), QStringLiteral("Categories"));
    ASSERT_EQ(categories->rowCount(), 2);
    EXPECT_EQ(rowTexts(*categories, 0),
              (QStringList{"Homework", "25 %", "2", "85%", "85%", "80%", "90%"}));
    EXPECT_EQ(rowTexts(*categories, 1),
              (QStringList{"Tests", "75 %", "2", "62.5%", "62.5%", "50%", "75%"}));

    QTableWidget* students = table(*window, "students");
    ASSERT_NE(students, nullptr);
    EXPECT_EQ(students->accessibleName(), QStringLiteral("Students by category"));
    QStringList heads;
    for (int column = 0; column < students->columnCount(); ++column)
        heads << students->horizontalHeaderItem(column)->text();
    EXPECT_EQ(heads, (QStringList{"Student", "Homework", "Tests", "Dropped"}));
    ASSERT_EQ(students->rowCount(), 3);
    EXPECT_EQ(rowTexts(*students, 0), (QStringList{"Ann", "90%", "75%", "HW 1 (4 / 10)"}));
    EXPECT_EQ(rowTexts(*students, 1), (QStringList{"Bob", "80%", "50%", "HW 2 (6 / 10)"}));
    EXPECT_EQ(rowTexts(*students, 2), (QStringList{"Cy", "-", "-", "none"}));
    QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(students);
    ASSERT_NE(readable->tableInterface(), nullptr);
    EXPECT_EQ(readable->tableInterface()->cellAt(0, 3)->text(QAccessible::Name),
              QStringLiteral("HW 1 (4 / 10)"));

    window->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
    table(*window, "assignments")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), students);
    QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), categories);

    // Without the policy the two tables go.
    m_window->document().policy.reset();
    m_window->refreshSheet();
    EXPECT_FALSE(categories->isVisible());
    EXPECT_FALSE(students->isVisible());
}

// Tools > Fill In a Gradebook File... fills the open sheet's scores in.
TEST_F(SideFilesWindowTest, ToolsFillsAGradebookFile)
{
    open();
    show(classSheet());
    const QString downloaded = m_folder.filePath(QStringLiteral("gradebook.csv"));
    writeFileBytes(downloaded, "Student,HW 1,Test\nAnn,,\nBob,,\n");
    const QString filled = m_folder.filePath(QStringLiteral("gradebook-filled.csv"));
    m_dialogs.expectOpenFile(downloaded)
        .expectInput(QStringLiteral("EX"))
        .expectPlan(true)
        .expectSaveFile(filled)
        .expectMessage();
    m_window->runMenuCommand(QStringLiteral("mnuFill"));
    EXPECT_EQ(fileBytes(filled), "Student,HW 1,Test\nAnn,4,15\nBob,8,10\n");
    EXPECT_FALSE(m_window->document().unsavedChanges);
}

} // namespace
