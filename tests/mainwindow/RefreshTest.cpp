/*
 * Checks that the main window's columns, labels and scroll bars follow the sheet it shows. The
 * tests open a window, usually hand it a sheet, and then read the widgets back by object name.
 * Moving a bar or clicking a heading goes through the window's own handlers, so the stored
 * positions and the column texts are compared after the event rather than set by the test. Student
 * and assignment positions count from 1, with 0 for an empty sheet, while the sheet's setters
 * count from 0.
 */
#include "WindowFixture.h"

#include "TextColumn.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

class RefreshTest : public WindowFixture
{
protected:
    // A scroll bar's limits and position, held together so that one EXPECT_EQ compares all three.
    struct Range
    {
        int minimum;
        int maximum;
        int value;
        bool operator==(const Range&) const = default;
    };
    Range range(const char* name) const
    {
        const QScrollBar* b = bar(name);
        return {b->minimum(), b->maximum(), b->value()};
    }
    // Builds the text expected in a column, one line per number with both ends included: lines(1,
    // 3) gives "1\n2\n3". A first number above the last gives an empty string.
    static QString lines(int first, int last, const QString& pattern = QStringLiteral("%1"))
    {
        QStringList result;
        for (int i = first; i <= last; ++i)
            result << pattern.arg(i);
        return result.join(QLatin1Char('\n'));
    }
};

} // namespace

TEST_F(RefreshTest, ScrollRangesFollowTheSheetInBothLayouts)
{
    struct Case
    {
        QSize screen;
        int students;
        int assignments;
        Range vsbS;
        Range hsbA;
        Range vsbA;
    };
    // The maximum is the count less the visible rows or columns, plus 1: 25 students in 20 rows
    // give 25 - 20 + 1 = 6. For 12 assignments the list shows 10 rows on the large screen (maximum
    // 3) and 5 on the small one (maximum 8). What fits whole gives 1, 1, 1, and nothing to show
    // gives 0, 0, 0.
    const Case cases[] = {
        {{1024, 768}, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{640, 480}, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{1024, 768}, 20, 12, {1, 1, 1}, {1, 1, 1}, {1, 3, 1}},
        {{640, 480}, 20, 12, {1, 1, 1}, {1, 3, 1}, {1, 8, 1}},
        {{1024, 768}, 25, 12, {1, 6, 1}, {1, 1, 1}, {1, 3, 1}},
        {{640, 480}, 25, 12, {1, 6, 1}, {1, 3, 1}, {1, 8, 1}},
        {{640, 480}, 25, 0, {1, 6, 1}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << " screen, " << c.students
                                        << " students, " << c.assignments << " assignments");
        open(c.screen);
        show(makeSheet(c.students, c.assignments));
        EXPECT_EQ(range("vsbS"), c.vsbS);
        EXPECT_EQ(range("hsbA"), c.hsbA);
        EXPECT_EQ(range("vsbA"), c.vsbA);
        // The change handlers stored the positions the ranges moved to.
        EXPECT_EQ(m_window->topStudent(), c.vsbS.value);
        EXPECT_EQ(m_window->leftAssignment(), c.hsbA.value);
        EXPECT_EQ(m_window->topListAssignment(), c.vsbA.value);
    }
}

TEST_F(RefreshTest, EmptySheetLeavesEveryColumnEmpty)
{
    // No sheet is shown here: the columns must be empty straight after opening, while the two
    // headings already carry their texts.
    open();
    EXPECT_EQ(columnText("txtS"), QString());
    EXPECT_EQ(columnText("txtSN"), QString());
    EXPECT_EQ(columnText("txtA"), QString());
    EXPECT_EQ(columnText("txtAV"), QString());
    EXPECT_EQ(labelText("lblAN"), QString());
    EXPECT_EQ(labelText("lblStudent"), QStringLiteral("Student Name"));
    EXPECT_EQ(labelText("lblSN"), QStringLiteral("#"));
}

TEST_F(RefreshTest, TextColumnsShowTheVisibleStudentsAndAssignments)
{
    open(QSize(640, 480));
    GradeSheet sheet = makeSheet(25, 12);
    // Index 6 is student 7. The name column is expected to keep the first 15 characters of this
    // name, "Bartholomew Fit", but the 20 characters of the alias appear whole further down.
    sheet.setStudentName(6, QStringLiteral("Bartholomew Fitzgerald"));
    sheet.setStudentAlias(6, QStringLiteral("Bartholomew the Bold"));
    sheet.setAssignmentName(2, QString()); // an unnamed assignment lists no name or value
    show(sheet);

    EXPECT_EQ(columnText("txtSN"), lines(1, 20));
    QStringList names = lines(1, 20, QStringLiteral("Student %1")).split(QLatin1Char('\n'));
    names[6] = QStringLiteral("Bartholomew Fit");
    EXPECT_EQ(columnText("txtS"), names.join(QLatin1Char('\n')));
    // The number label still lists #3 for the unnamed assignment, so it has five lines where the
    // name and value columns have four.
    EXPECT_EQ(labelText("lblAN"), lines(1, 5, QStringLiteral("#%1")));
    EXPECT_EQ(columnText("txtA"), QStringLiteral("Test 1\nTest 2\nTest 4\nTest 5"));
    EXPECT_EQ(columnText("txtAV"), QStringLiteral("10\n10\n10\n10"));

    // 6 is the bar's maximum for 25 students, so the last full page, students 6 to 25, comes into
    // view.
    bar("vsbS")->setValue(6);
    EXPECT_EQ(m_window->topStudent(), 6);
    EXPECT_EQ(columnText("txtSN"), lines(6, 25));
    EXPECT_EQ(columnText("txtS").split(QLatin1Char('\n')).size(), 20);
    EXPECT_EQ(columnText("txtS").split(QLatin1Char('\n')).first(), QStringLiteral("Student 6"));

    bar("vsbA")->setValue(8);
    EXPECT_EQ(labelText("lblAN"), lines(8, 12, QStringLiteral("#%1")));
    EXPECT_EQ(columnText("txtA"), lines(8, 12, QStringLiteral("Test %1")));
    // The list bar moves the list only, not the grid's columns.
    EXPECT_EQ(m_window->leftAssignment(), 1);

    // The heading switches between names and aliases, and its red background marks the alias mode.
    // The top student stays 6, so student 7 is now on the second line.
    QTest::mouseClick(control("lblStudent"), Qt::LeftButton);
    EXPECT_EQ(labelText("lblStudent"), QStringLiteral("Student Alias"));
    EXPECT_EQ(control("lblStudent")->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(columnText("txtS").split(QLatin1Char('\n')).first(), QStringLiteral("S6"));
    EXPECT_EQ(columnText("txtS").split(QLatin1Char('\n'))[1],
              QStringLiteral("Bartholomew the Bold"));
    QTest::mouseClick(control("lblStudent"), Qt::LeftButton);
    EXPECT_EQ(labelText("lblStudent"), QStringLiteral("Student Name"));
    EXPECT_EQ(control("lblStudent")->palette().color(QPalette::Window), QColor(192, 192, 192));
}

TEST_F(RefreshTest, RankModeListsTheRanksOfTheVisibleStudents)
{
    open();
    GradeSheet sheet = makeSheet(25, 2);
    // Scores that do not rise with the student number, so ranks differ from numbers.
    for (int s = 0; s < 25; ++s) {
        // The second score divides before it multiplies: 0, 5 or 10 for each block of ten
        // students. Student 20 (s = 19) gets 9 + 5 = 14, the same as student 25 (s = 24) with 4 +
        // 10, so the ranks cannot simply run along with the numbers.
        sheet.setScore(0, s, ScoreCell::whole(qint16(s % 10)));
        sheet.setScore(1, s, ScoreCell::whole(qint16(s / 10 * 5)));
    }
    show(sheet);
    // Scrolling before the click makes the ranks start at the top student, not at the first one in
    // the sheet.
    bar("vsbS")->setValue(6);

    QTest::mouseClick(control("lblSN"), Qt::LeftButton);
    EXPECT_EQ(labelText("lblSN"), QStringLiteral("SR"));
    EXPECT_EQ(control("lblSN")->palette().color(QPalette::Window), QColor(255, 0, 0));
    QStringList expected;
    for (int i = 6; i <= 25; ++i)
        expected << QString::number(m_window->figures().students[i - 1].rank);
    EXPECT_EQ(columnText("txtSN"), expected.join(QLatin1Char('\n')));
    // Guards against a column that still lists the student numbers after the heading has changed.
    EXPECT_NE(columnText("txtSN"), lines(6, 25));

    QTest::mouseClick(control("lblSN"), Qt::LeftButton);
    EXPECT_EQ(labelText("lblSN"), QStringLiteral("#"));
    EXPECT_EQ(columnText("txtSN"), lines(6, 25));
}

TEST_F(RefreshTest, RankModeWithOneStudentAndWithNone)
{
    open();
    // Rank mode is switched on while there are no students, so the column has to cope with an
    // empty list of ranks before the one-student sheet arrives.
    QTest::mouseClick(control("lblSN"), Qt::LeftButton);
    EXPECT_EQ(columnText("txtSN"), QString());
    show(makeSheet(1, 3));
    EXPECT_EQ(columnText("txtSN"), QStringLiteral("1"));
}

TEST_F(RefreshTest, ShrinkingTheSheetMovesThePositionsBack)
{
    open(QSize(640, 480));
    show(makeSheet(25, 12));
    // Both bars go to their ends, 6 and 3, so that the smaller sheet, which fits whole, has to
    // pull each position back to 1.
    bar("vsbS")->setValue(6);
    bar("hsbA")->setValue(3);
    show(makeSheet(8, 4));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(range("vsbS"), (Range{1, 1, 1}));
    EXPECT_EQ(range("hsbA"), (Range{1, 1, 1}));
    EXPECT_EQ(m_window->topStudent(), 1);
    EXPECT_EQ(m_window->leftAssignment(), 1);
    EXPECT_EQ(columnText("txtSN"), lines(1, 8));
    show(GradeSheet());
    EXPECT_EQ(range("vsbS"), (Range{0, 0, 0}));
    EXPECT_EQ(m_window->topStudent(), 0);
    EXPECT_EQ(columnText("txtS"), QString());
}

// Numbers and ranks of five digits show whole within the "#" column.
TEST_F(RefreshTest, FiveDigitNumbersAndRanksFitTheNumberColumn)
{
    open();
    GradeSheet sheet;
    sheet.appendAssignment(QStringLiteral("Quiz"), 10);
    for (int s = 1; s <= 10030; ++s)
        sheet.appendStudent(QStringLiteral("Student %1").arg(s), QString());
    // The shown students scored least: their rank is 10011.
    for (int s = 0; s < 10030; ++s)
        sheet.setScore(0, s, ScoreCell::whole(s >= 9984 && s < 10004 ? 0 : 10));
    show(sheet);
    bar("vsbS")->setValue(9985); // students 9985 .. 10004
    auto* column = m_window->findChild<TextColumn*>(QStringLiteral("txtSN"));
    ASSERT_NE(column, nullptr);
    // The document keeps its margin on both sides, so the text has the column's width less two
    // margins.
    const qreal room = column->width() - 2 * column->document()->documentMargin();
    // The order matters: the numbers are measured first, then a single click switches the same
    // column to ranks for the second pass.
    for (bool ranks : {false, true}) {
        SCOPED_TRACE(ranks ? "ranks" : "numbers");
        if (ranks)
            QTest::mouseClick(control("lblSN"), Qt::LeftButton);
        const QStringList lines = columnText("txtSN").split(u'\n');
        ASSERT_EQ(lines.size(), 20);
        // The last line is 10004 as a number and 10011 as a rank. The first number, 9985, has only
        // four digits and would not test the width.
        EXPECT_EQ(lines.last().size(), 5);
        QTextDocument* document = column->document();
        // Row positions are measured from the first block, so an offset of the whole text does not
        // count as an error.
        const qreal top = document->documentLayout()->blockBoundingRect(document->begin()).top();
        int row = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++row) {
            const QRectF box = document->documentLayout()->blockBoundingRect(block);
            ASSERT_GT(block.layout()->lineCount(), 0);
            EXPECT_LE(block.layout()->lineAt(0).naturalTextWidth(), room)
                << block.text().toStdString();
            // Rows are 14 apart, so row 3 starts 42 below the first. A number that wrapped onto a
            // second line would push the blocks after it down.
            EXPECT_NEAR(box.top(), top + 14 * row, 0.5); // one line per grid row
        }
    }
}
