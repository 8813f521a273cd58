/*
 * Checks the printed teacher chart by its exact text. A sheet, usually generated, is turned into
 * figures by recalcSheet, printed on a RecordingPrinter, and then compared through the lines and
 * events that printer kept. The figures must be computed after the last change to the scores,
 * since the chart takes both the sheet and its figures. One test skips the printer and checks the
 * cell texts directly, because the column widths they keep are what makes the rows line up.
 */
#include "ChartCells.h"
#include "RecordingPrinter.h"
#include "ReportFixture.h"
#include "ReportLayouts.h"

#include <gtest/gtest.h>

namespace {

// Where the bars stand in a chart row.
std::vector<int> barPositions(const QString& row)
{
    std::vector<int> positions;
    for (int i = 0; i < row.size(); ++i)
        if (row[i] == u'|')
            positions.push_back(i);
    return positions;
}

// The fixed day and the C locale give "18 Dec 2026" in the heading whatever machine runs the test.
// The teacher's and school's names stay empty unless a test sets them afterwards.
ReportInput inputFor(const GradeSheet& sheet, const SheetFigures& figures)
{
    return {sheet, figures, {}, {}, {}, QDateTime(QDate(2026, 12, 18), QTime(9, 30)), QLocale::c()};
}

} // namespace

TEST(TeacherChart, PrintsTheSmallClass)
{
    ReportFixture fixture;
    RecordingPrinter printer;
    printTeacherChart(printer, fixture.input());
    ASSERT_EQ(printer.documents().size(), 1u);
    ASSERT_EQ(printer.documents()[0].size(), 1u);
    EXPECT_EQ(printer.documents()[0][0].orientation, PrinterSurface::Orientation::Landscape);
    // A footer line with no assignment in its three places. Two filled lines and five of these
    // make the seven footer lines.
    const QStringList empty = {" T41[] T82[]"};
    // Cole's E takes the quiz's 10 points out of the possible ones, 38 - 10 = 28, so 20 of 28
    // gives 71.4. The text abc adds nothing to the total but leaves the possible points at 38.
    // Average Percent starts from the rounded average and drops the fraction: the quiz averages
    // 6.5, shown as 7, giving 70, and the lab's 2 of 3 gives 66. Bonus, with 0 possible points,
    // gives 0.
    EXPECT_EQ(printer.pageLines(0, 0),
              (QStringList{"Teacher: Ms Gray T32[Class: Math - 1] T64[School: Lincoln High] "
                           "T96[18 Dec 2026] T112[Page: 1]",
                           "", "|Student Name       | 1 | 2 | 3 | 4 | 5 |Total| PP |  % |LG|",
                           "|Baker, Ann         | 8 |17 | 3 | 2 | 2 |   32|  38|84.2| C|",
                           "|Cole, Bo           | E |15 | 4 | 1 | 0 |   20|  28|71.4| D|",
                           "|                   | 5 | 0 | 5 | 3 |abc|   13|  38|34.2| F|",
                           "|Average Scores     | 7 |11 | 4 | 2 | 1 |   22|  35|  63| E|",
                           "|Average Percent    | 70| 55| 80| 66|  0| --- | -- | -- |--|", "",
                           "#1-Quiz-PP:10-AS:7 T41[#2-Test-PP:20-AS:11] T82[#3--PP:5-AS:4]",
                           "#4-Lab-PP:3-AS:2 T41[#5-Bonus-PP:0-AS:1] T82[]"} +
               empty + empty + empty + empty + empty));
    EXPECT_EQ(printer.events().mid(0, 5),
              (QStringList{"landscape", "landscape", "font Courier New", "size 9.75", "bold on"}));
}

// The cell forms for texts that do not fill, or overflow, their cells.
TEST(TeacherChart, CellFormsKeepTheirWidths)
{
    using namespace ChartCells;
    // Score cells are three characters wide. A number is rounded first and then measured, so 999.5
    // becomes 1000 and turns into stars, while overlong text is cut instead. Text that reads as a
    // number is rounded like one.
    const struct
    {
        ScoreCell cell;
        QString shown;
    } scores[] = {
        {ScoreCell(), "   "},
        {ScoreCell::whole(8), " 8 "},
        {ScoreCell::whole(17), "17 "},
        {ScoreCell::whole(100), "100"},
        {ScoreCell::whole(-5), "-5 "},
        {ScoreCell::whole(1000), "***"},
        {ScoreCell::real(7.25), " 7 "},
        {ScoreCell::real(99.5), "100"},
        {ScoreCell::real(999.5), "***"},
        {ScoreCell::text("E"), " E "},
        {ScoreCell::text("e"), " e "},
        {ScoreCell::text("8.75"), " 9 "},
        {ScoreCell::text("absent"), "abs"},
        {ScoreCell::text(""), "   "},
    };
    for (const auto& c : scores)
        EXPECT_EQ(scoreCell(c.cell), c.shown) << c.cell.displayText().toStdString();

    EXPECT_EQ(rightAligned(QStringLiteral("84.2"), percentWidth), "84.2");
    // Five characters do not fit in four, so the decimals are rounded away before stars are used;
    // 10000 has none to give up.
    EXPECT_EQ(rightAligned(QStringLiteral("112.5"), percentWidth), " 113");
    EXPECT_EQ(rightAligned(QStringLiteral("10000"), percentWidth), "****");
    EXPECT_EQ(rightAligned(QString(), possibleWidth), "    ");
    EXPECT_EQ(rightAligned(32767, totalWidth), "32767");
    // The sign counts towards the width: -32768 needs six characters where 32767 fills the five.
    EXPECT_EQ(rightAligned(-32768, totalWidth), "*****");
    EXPECT_EQ(letterCell(QString()), "  ");
    EXPECT_EQ(nameCell(QStringLiteral("Abcdefghijklmnopqrstuvwxy")), "Abcdefghijklmnopqrs");
}

// Whatever the cells hold, every bar of every row stands under the bar of
// the column head.
TEST(TeacherChart, BarsLineUpWithOddCells)
{
    // Four students and three assignments; setScore takes the assignment first, so (0, 3) is the
    // fourth student's first score.
    GradeSheet sheet = generatedSheet(4, 3);
    sheet.setStudentName(0, QStringLiteral("A name of twenty-five chr"));
    sheet.setScore(0, 0, ScoreCell::real(12.75));
    sheet.setScore(1, 1, ScoreCell::text("absent"));
    sheet.setScore(2, 2, ScoreCell());
    sheet.setScore(0, 3, ScoreCell::whole(30000));
    const SheetFigures figures = recalcSheet(sheet, GradingScale());
    RecordingPrinter printer;
    printTeacherChart(printer, inputFor(sheet, figures));
    const QStringList lines = printer.pageLines(0, 0);
    const std::vector<int> bars = barPositions(lines[2]);
    for (int i = 3; i <= 8; ++i)
        EXPECT_EQ(barPositions(lines[i]), bars) << lines[i].toStdString();
    EXPECT_TRUE(lines[3].startsWith("|A name of twenty-fi|13 |"));
}

TEST(TeacherChart, FortyFiveStudentsMakeTwoDocumentsLastGroupFirst)
{
    const GradeSheet sheet = generatedSheet(45, 12);
    const SheetFigures figures = recalcSheet(sheet, GradingScale());
    RecordingPrinter printer;
    printTeacherChart(printer, inputFor(sheet, figures));
    ASSERT_EQ(printer.documents().size(), 2u);
    const QStringList first = printer.pageLines(0, 0);
    const QStringList second = printer.pageLines(1, 0);
    // Three heading lines, five students, two average rows, a blank line and seven footer lines.
    EXPECT_EQ(first.size(), 3 + 5 + 2 + 1 + 7);
    // A document holds 40 students, so the five left over form the last group, which is printed
    // first.
    EXPECT_TRUE(first[3].startsWith("|Student 41"));
    EXPECT_TRUE(first[7].startsWith("|Student 45"));
    EXPECT_EQ(second.size(), 3 + 40 + 2 + 1 + 7);
    EXPECT_TRUE(second[3].startsWith("|Student 01"));
    EXPECT_TRUE(second[42].startsWith("|Student 40"));
    EXPECT_EQ(second[2], "|Student Name       | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 |10 |11 |12 "
                         "|Total| PP |  % |LG|");
    EXPECT_EQ(printer.events().count("end"), 2);
}

TEST(TeacherChart, TwentyFiveAssignmentsMakeTwoPages)
{
    const GradeSheet sheet = generatedSheet(3, 25);
    const SheetFigures figures = recalcSheet(sheet, GradingScale());
    RecordingPrinter printer;
    printTeacherChart(printer, inputFor(sheet, figures));
    ASSERT_EQ(printer.documents().size(), 1u);
    ASSERT_EQ(printer.documents()[0].size(), 2u);
    const QStringList page2 = printer.pageLines(0, 1);
    EXPECT_TRUE(page2[0].endsWith("T112[Page: 2]"));
    EXPECT_EQ(page2[2], "|Student Name       |21 |22 |23 |24 |25 |Total| PP |  % |LG|");
    EXPECT_EQ(page2.mid(page2.size() - 7),
              (QStringList{"#21-A21-PP:10-AS:7 T41[#22-A22-PP:10-AS:7] T82[#23-A23-PP:10-AS:7]",
                           "#24-A24-PP:10-AS:7 T41[#25-A25-PP:10-AS:7] T82[]", " T41[] T82[]",
                           " T41[] T82[]", " T41[] T82[]", " T41[] T82[]", " T41[] T82[]"}));
    // The left edge, the bar after the name, one for each of the 20 assignments that fill a page,
    // and four for the closing columns.
    EXPECT_EQ(printer.pageLines(0, 0)[2].count('|'), 1 + 1 + 20 + 4);
    // The second page sets the chart font again after its page break.
    const QStringList events = printer.events();
    const int pageBreak = events.indexOf("new page");
    EXPECT_EQ(events.mid(pageBreak + 1, 3),
              (QStringList{"font Courier New", "size 9.75", "bold on"}));
}

TEST(TeacherChart, SheetWithoutAssignmentsKeepsTheFixedColumns)
{
    GradeSheet sheet = generatedSheet(2, 0);
    sheet.setTitle(QString());
    const SheetFigures figures = recalcSheet(sheet, GradingScale());
    ReportInput input = inputFor(sheet, figures);
    // Longer than its place in the heading: 22 of the 40 letters are printed.
    input.schoolName = QString(40, QLatin1Char('S'));
    RecordingPrinter printer;
    printTeacherChart(printer, input);
    const QStringList lines = printer.pageLines(0, 0);
    EXPECT_EQ(lines[0], "Teacher:  T32[Class: ] T64[School: " + QString(22, 'S') +
                            "] T96[18 Dec 2026] T112[Page: 1]");
    EXPECT_EQ(lines[2], "|Student Name       |Total| PP |  % |LG|");
    // With no possible points the percentage is 100, not a division by zero, and the letter
    // follows from it.
    EXPECT_EQ(lines[3], "|Student 01         |    0|   0| 100| A|");
    EXPECT_EQ(lines[5], "|Average Scores     |    0|   0| 100| A|");
    EXPECT_EQ(lines[6], "|Average Percent    | --- | -- | -- |--|");
    // Taking the rest of the page also proves that nothing follows the seven footer lines.
    EXPECT_EQ(lines.mid(8), QStringList(7, " T41[] T82[]"));
}
