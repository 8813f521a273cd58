/*
 * Runs the program's reports against a printer that records instead of printing, then compares the
 * recorded documents, pages, lines and events with expected text. A test takes a sheet, gets its
 * figures from a recalculation (plain or under a grading policy), bundles both with school,
 * teacher, date and locale into a ReportInput, and hands that to printReport with a report number
 * and an option, or to a single report's function. Figures are computed from a sheet as it stands,
 * so a changed sheet has to be recalculated before its figures are expected to match. Several
 * expectations rest on the same fixture, so a change there moves many of them.
 */
#include "ReportLayouts.h"
#include "PolicyCalculation.h"
#include "PrintReport.h"
#include "RecordingPrinter.h"
#include "ReportFixture.h"

#include <gtest/gtest.h>

namespace {

// The eight lines that open a report of the unchanged fixture; other tests skip them with mid(8),
// so adding or removing a line shifts those offsets too. The average counts the student without a
// name: (84.2 + 71.4 + 34.2) / 3 is 63.3.
const QStringList header = {"***Student Report***",
                            "School: Lincoln High",
                            "Class: Math - 1",
                            "18 Dec 2026 at 09:30:00",
                            "Teacher: Ms Gray",
                            "Class Average: 63.3%",
                            "",
                            ""};

} // namespace

// The Full Report: a page per named student, named assignments only, the
// percent column with its excused and 0-point forms.
TEST(FullReport, PrintsAPagePerNamedStudent)
{
    ReportFixture fixture;
    RecordingPrinter printer;
    printFullReport(printer, fixture.input());

    // ASSERT rather than EXPECT, because a wrong count has to end the test before the next lines
    // index into the missing document or page.
    ASSERT_EQ(printer.documents().size(), 1u);
    ASSERT_EQ(printer.documents()[0].size(), 2u); // the student without a name is skipped
    // In the expected lines Tnn[...] is text set at position nn, so these strings pin the columns
    // as well as the words.
    const QString heads = "Assignment Name T30[Grade] T36[ / ] T39[Value] T46[Percent]";
    // The rows add up to 29 of 33 but the total is 32 of 38: the unnamed assignment gets no row,
    // yet its 3 of 5 points still count. 2 of 3 reads 66.6 %, cut off and not rounded up.
    EXPECT_EQ(
        printer.pageLines(0, 0),
        (header + QStringList{"Student: Baker, Ann", "Class Rank: 1 (out of 3 students)", "", "",
                              heads, "Quiz T30[ 8 ] T37[/] T39[ 10 ] T46[80 %]",
                              "Test T30[ 17 ] T37[/] T39[ 20 ] T46[85 %]",
                              "Lab T30[ 2 ] T37[/] T39[ 3 ] T46[66.6 %]",
                              "Bonus T30[ 2 ] T37[/] T39[ 0 ] T46[--]",
                              "Total:  T30[ 32 ] T37[/] T39[ 38 ] T46[84.2 %] T55[Grade: C]"}));
    // An excused score takes its points out of what was possible: without the quiz's 10, 20 + 5 +
    // 3 leaves 28, and 20 of 28 is 71.4 %. An assignment worth 0 points shows "--" whatever was
    // scored.
    EXPECT_EQ(
        printer.pageLines(0, 1),
        (header + QStringList{"Student: Cole, Bo", "Class Rank: 2 (out of 3 students)", "", "",
                              heads, "Quiz T30[E] T37[/] T39[ 10 ] T46[Excuse]",
                              "Test T30[ 15 ] T37[/] T39[ 20 ] T46[75 %]",
                              "Lab T30[ 1 ] T37[/] T39[ 3 ] T46[33.3 %]",
                              "Bonus T30[ 0 ] T37[/] T39[ 0 ] T46[--]",
                              "Total:  T30[ 20 ] T37[/] T39[ 28 ] T46[71.4 %] T55[Grade: D]"}));
}

// Empty school, title and teacher leave their lines out (Student Grade
// Report aside, which prints its school line always).
TEST(ReportHeader, LeavesOutEmptyLines)
{
    ReportFixture fixture;
    fixture.sheet.setTitle(QString());
    // The first argument is the school and the second the teacher. The class title belongs to the
    // sheet, so it is emptied there, before the input is built.
    const ReportInput input = fixture.input(QString(), QString());
    const struct
    {
        int report;
        QStringList lines;
    } cases[] = {
        {1, {"***Student Report***", "18 Dec 2026 at 09:30:00", "Class Average: 63.3%", "", ""}},
        {2,
         {"***Class Report***", "Class Report As of 18 Dec 2026 at 09:30:00",
          "Class Average: 63.3%", "", ""}},
        {3, {"***Student Report***", "18 Dec 2026 at 09:30:00", "Class Average: 63.3%", "", ""}},
        {4, {"***Assignment Report***", "18 Dec 2026 at 09:30:00", "", ""}},
    };
    // Only as many lines as the case lists are compared, so the body of each report is left to its
    // own test. The two empty lines at the end of each list prove that nothing else slipped in
    // before the body. The Assignment Report has no average line even when there are students.
    for (const auto& c : cases) {
        RecordingPrinter printer;
        printReport(printer, input, c.report, c.report == 2 ? "Name" : "1");
        EXPECT_EQ(printer.documentLines(0).mid(0, c.lines.size()), c.lines)
            << "report " << c.report;
    }
}

// Names of up to 30 characters leave the columns at T25, and a longer one pushes every column
// right by the excess: 34 letters give 34 - 30 = 4, so T25 becomes T29 and T58 becomes T62. The
// name of exactly 30 letters holds the boundary.
TEST(ClassReport, PrintsNamesOrAliasesAndShiftsPastLongNames)
{
    ReportFixture fixture;
    fixture.sheet.appendStudent(QString(34, QLatin1Char('N')), QStringLiteral("Long"));
    fixture.sheet.appendStudent(QString(30, QLatin1Char('M')), QStringLiteral("Thirty"));
    // The two new students are not in the fixture's figures until this runs. Without scores they
    // count as 0 of 38, which pulls the average down to 189.8 / 5, printed as 38%.
    fixture.recalc();
    const QStringList classHeader = {"***Class Report***",
                                     "School: Lincoln High",
                                     "Class: Math - 1",
                                     "Class Report As of 18 Dec 2026 at 09:30:00",
                                     "Teacher: Ms Gray",
                                     "Class Average: 38%",
                                     "",
                                     ""};
    RecordingPrinter names;
    // An empty result means the report was printed; a refusal comes back as its text.
    EXPECT_EQ(printReport(names, fixture.input(), 2, "Name"), QString());
    EXPECT_EQ(
        names.documentLines(0),
        (classHeader +
         QStringList{
             "Baker, Ann T25[Total: ] T33[ 32 ] T40[/] T42[ 38 ] T49[84.2 %] T58[Grade: C]",
             "Cole, Bo T25[Total: ] T33[ 20 ] T40[/] T42[ 28 ] T49[71.4 %] T58[Grade: D]",
             QString(34, 'N') + " T29[Total: ] T37[ 0 ] T44[/] T46[ 38 ] T53[0 %] T62[Grade: F]",
             QString(30, 'M') + " T25[Total: ] T33[ 0 ] T40[/] T42[ 38 ] T49[0 %] T58[Grade: F]"}));

    // The alias takes the place of the name in the width check too, so the student with 34 letters
    // is back at T25. The student without a name is left out here as well, and mid(8) skips the
    // header already compared above.
    RecordingPrinter aliases;
    printReport(aliases, fixture.input(), 2, "Alias");
    EXPECT_EQ(
        aliases.documentLines(0).mid(8),
        (QStringList{"Ann T25[Total: ] T33[ 32 ] T40[/] T42[ 38 ] T49[84.2 %] T58[Grade: C]",
                     "Bo T25[Total: ] T33[ 20 ] T40[/] T42[ 28 ] T49[71.4 %] T58[Grade: D]",
                     "Long T25[Total: ] T33[ 0 ] T40[/] T42[ 38 ] T49[0 %] T58[Grade: F]",
                     "Thirty T25[Total: ] T33[ 0 ] T40[/] T42[ 38 ] T49[0 %] T58[Grade: F]"}));
}

TEST(ClassReport, RefusesASheetWithoutNamedStudents)
{
    GradeSheet sheet;
    sheet.appendStudent(QString(), QStringLiteral("A"));
    const SheetFigures figures = recalcSheet(sheet, GradingScale());
    RecordingPrinter printer;
    const ReportInput input{sheet, figures, {}, {}, {}, QDateTime::currentDateTime(), QLocale::c()};
    // The sheet does have a student, with an alias but no name, and that is not enough for this
    // report. The refusal has to come before anything is printed, hence the check for no
    // documents.
    EXPECT_EQ(printReport(printer, input, 2, "Name"),
              "There are no students whose grades you can print.");
    EXPECT_TRUE(printer.documents().empty());
}

// The refusals the Print command and qlytool report share, before the
// options are known and after.
TEST(ReportRefusal, SaysWhyAReportCannotPrint)
{
    GradeSheet empty;
    GradeSheet nameless;
    nameless.appendStudent(QString(), QStringLiteral("A"));
    nameless.appendStudent(QString(), QStringLiteral("B"));
    const ReportFixture fixture;
    // An empty optional means the option has not been asked for yet, which is not the same as an
    // option that is an empty string.
    const std::optional<QString> before;
    const struct
    {
        // A reference, so the sheets above have to be declared before the table and outlive it.
        const GradeSheet& sheet;
        int report;
        std::optional<QString> option;
        QString refusal;
    } cases[] = {
        {empty, 1, before, ReportTexts::noStudents},
        {empty, 6, QString(), ReportTexts::noStudents},
        {empty, 4, before, QString()},
        {nameless, 2, before, QString()}, // asked first whether names or aliases
        {nameless, 2, QStringLiteral("Alias"), ReportTexts::noNamedStudents},
        {nameless, 3, before, QString()},
        {nameless, 3, QStringLiteral("1.5"), QString()},
        {nameless, 3, QStringLiteral("3"), ReportTexts::invalidStudent},
        {nameless, 3, QStringLiteral("0.5"), ReportTexts::invalidStudent},
        {fixture.sheet, 2, QStringLiteral("Name"), QString()},
    };
    // With two students, "1.5" is cut to 1 and accepted, "0.5" is cut to 0 and refused, and "3" is
    // past the end. Student 1 has no name but is not refused: a missing name matters to report 2,
    // while report 3 just prints nothing for it. QString() as the expected refusal means the
    // report may print.
    for (const auto& c : cases)
        EXPECT_EQ(reportRefusal(c.sheet, c.report, c.option), c.refusal)
            << c.report << " " << c.option.value_or(QStringLiteral("-")).toStdString();
}

TEST(IndividualStudentReport, PrintsOneStudentAndNothingForANameless)
{
    ReportFixture fixture;
    RecordingPrinter printer;
    printReport(printer, fixture.input(), 3, "2.5"); // a fraction is dropped: student 2
    // Report 3 has no Percent column, so its rows end at T39, but the total line still carries the
    // percentage and the grade at the Full Report's positions.
    EXPECT_EQ(
        printer.documentLines(0),
        (header + QStringList{"Student: Cole, Bo", "Class Rank: 2 (out of 3 students)", "", "",
                              "Assignment Name T30[Grade] T36[ / ] T39[Value]",
                              "Quiz T30[E] T37[/] T39[ 10 ]", "Test T30[ 15 ] T37[/] T39[ 20 ]",
                              "Lab T30[ 1 ] T37[/] T39[ 3 ]", "Bonus T30[ 0 ] T37[/] T39[ 0 ]",
                              "Total:  T30[ 20 ] T37[/] T39[ 28 ] T46[71.4 %] T55[Grade: D]"}));

    // Student 3 exists but has no name. No document results, yet the last event is still "end", so
    // the print job is closed even when there was nothing to put in it.
    RecordingPrinter nameless;
    printReport(nameless, fixture.input(), 3, "3");
    EXPECT_TRUE(nameless.documents().empty());
    EXPECT_EQ(nameless.events().back(), "end");
}

TEST(AssignmentReport, ListsEveryAssignmentAlsoWithoutStudents)
{
    ReportFixture fixture;
    // A copy, so that the fixture keeps its students.
    GradeSheet noStudents = fixture.sheet;
    while (noStudents.studentCount() > 0)
        noStudents.removeStudent(0);
    // The fixture's own figures still describe three students, so this sheet needs its own.
    const SheetFigures figures = recalcSheet(noStudents, GradingScale());
    const ReportInput input{noStudents,         figures,     "Lincoln High", "Ms Gray", {},
                            fixture.input().at, QLocale::c()};
    RecordingPrinter printer;
    printReport(printer, input, 4, QString());
    // The unnamed assignment is listed here, with an empty name and its number 3, where the Full
    // Report skips it. There is no average line.
    EXPECT_EQ(printer.documentLines(0),
              (QStringList{"***Assignment Report***", "School: Lincoln High", "Class: Math - 1",
                           "18 Dec 2026 at 09:30:00", "Teacher: Ms Gray", "", "",
                           "# T7[Assignment Name] T37[Value]", "1. T7[Quiz] T37[ 10 ]",
                           "2. T7[Test] T37[ 20 ]", "3. T7[] T37[ 5 ]", "4. T7[Lab] T37[ 3 ]",
                           "5. T7[Bonus] T37[ 0 ]"}));
}

TEST(GradeReport, PrintsEachStudentsSentences)
{
    ReportFixture fixture;
    fixture.sheet.setTitle(QString());
    RecordingPrinter printer;
    printReport(printer, fixture.input(QString()), 6, QString());
    // The first page opens with two empty lines before the title. With neither school nor class
    // the combined line still prints both labels.
    const QStringList lines = printer.documentLines(0);
    EXPECT_EQ(lines.mid(0, 11),
              (QStringList{"", "", "***Student Grade Report***",
                           "School:      Class: ", "18 Dec 2026 at 09:30:00", "Teacher: Ms Gray",
                           "Class Average: 63.3%", "Class Rank: 1 (out of 3 students)", "",
                           "Baker, Ann, your grade is a(n) 'C' 84.2%.",
                           "You have earned 32 points out of 38."}));
    // The student without a name is printed too.
    EXPECT_EQ(lines.at(31), ", your grade is a(n) 'F' 34.2%.");
    // A student takes eleven lines: 3 x 11 is 33, and the grade sentence at index 9 comes back for
    // the third student at 9 + 2 x 11 = 31.
    EXPECT_EQ(lines.size(), 33);
}

TEST(GradeReport, BreaksPagesBeforeStudentsSixAndTwelve)
{
    const GradeSheet sheet = generatedSheet(13, 2);
    const SheetFigures figures = recalcSheet(sheet, GradingScale());
    const ReportInput input{sheet, figures, {}, {}, {}, QDateTime::currentDateTime(), QLocale::c()};
    RecordingPrinter printer;
    printGradeReport(printer, input);
    ASSERT_EQ(printer.documents().size(), 1u);
    const RecordingPrinter::Document& pages = printer.documents()[0];
    ASSERT_EQ(pages.size(), 3u);
    // Picks the grade sentence, which occurs once per student, and keeps its first ten characters,
    // the length of "Student 01". That tells which students landed on a page.
    const auto students = [&](int page) {
        QStringList names;
        for (const PrintLine& line : pages[page].lines)
            if (RecordingPrinter::describe(line).contains("your grade"))
                names << RecordingPrinter::describe(line).left(10);
        return names;
    };
    // Thirteen students split into 5, 6 and 2, so the first page holds one fewer than the second.
    // Thirteen is enough to reach past the second break.
    EXPECT_EQ(students(0),
              (QStringList{"Student 01", "Student 02", "Student 03", "Student 04", "Student 05"}));
    EXPECT_EQ(students(1).first(), "Student 06");
    EXPECT_EQ(students(1).size(), 6);
    EXPECT_EQ(students(2), (QStringList{"Student 12", "Student 13"}));
    // A page begun by a break starts with the report's title, not empty lines.
    EXPECT_EQ(RecordingPrinter::describe(pages[1].lines[0]), "***Student Grade Report***");
}

// The frame: bold off for every report, the print font for all but the
// chart, which sets its own.
TEST(PrintReport, SetsBoldFontAndOrientation)
{
    ReportFixture fixture;
    RecordingPrinter full;
    printReport(full, fixture.input(), 1, QString());
    EXPECT_EQ(full.events().mid(0, 4),
              (QStringList{"bold off", "portrait", "font Arial", "size 12"}));

    RecordingPrinter chart;
    printReport(chart, fixture.input(), 5, QString());
    // The order of the events is compared, including the second "landscape", so leaving out a
    // repeated call would fail here. The check after it covers the whole recording, not just the
    // first six events.
    EXPECT_EQ(chart.events().mid(0, 6), (QStringList{"bold off", "landscape", "landscape",
                                                     "font Courier New", "size 9.75", "bold on"}));
    EXPECT_FALSE(chart.events().contains("font Arial"));
}

namespace {

// Builds a policy and checks at once that it has no refusal, so that a mistake in a test's policy
// shows up here and not as odd report lines. EXPECT is used because ASSERT cannot be used in a
// function that returns a value.
GradingPolicy policyOf(BlankCells blanks, std::vector<PolicyCategory> categories,
                       std::vector<PolicyAssignment> assignments)
{
    GradingPolicy policy;
    policy.blanks = blanks;
    policy.categories = std::move(categories);
    policy.assignments = std::move(assignments);
    EXPECT_EQ(policy.refusal(), QString());
    return policy;
}

} // namespace

// Under a policy, report 3 prints the policy's total and, after it, each
// category (points, percentage, share of the weights) and the scores
// dropped. Ann: the quiz's 8 of 10 is dropped before the test's 17 of 20,
// and (2 x 17/20 + 1 x 4/3) / 3 is 101.1 %; the unnamed assignment is in no
// category and does not count.
TEST(IndividualStudentReport, PrintsTheCategoriesOfAPolicy)
{
    ReportFixture fixture;
    // In a category the second value is its weight and the third the number of scores to drop. The
    // new figures replace the fixture's before input() is called, so the report prints these.
    fixture.figures = recalcSheetUnderPolicy(
        fixture.sheet, GradingScale(),
        policyOf(BlankCells::Zero, {{"Tests", 2, 1}, {"Labs", 1, 0}},
                 {{"Quiz", "Tests"}, {"Test", "Tests"}, {"Lab", "Labs"}, {"Bonus", "Labs"}}));
    RecordingPrinter printer;
    printReport(printer, fixture.input(), 3, "1");
    // The total's points and percentage are worked out differently: 17 + 2 + 2 is 21 of 20 + 3 =
    // 23, which would be 91.3 %, but the weighted categories give 101.1 %. Labs exceeds 100 %
    // because Bonus adds 2 points to the 2 of 3 and nothing to what is possible. The weight 2 of 3
    // is rounded to 66.7 %.
    EXPECT_EQ(printer.documentLines(0).mid(8),
              (QStringList{"Student: Baker, Ann", "Class Rank: 1 (out of 3 students)", "", "",
                           "Assignment Name T30[Grade] T36[ / ] T39[Value]",
                           "Quiz T30[ 8 ] T37[/] T39[ 10 ]", "Test T30[ 17 ] T37[/] T39[ 20 ]",
                           "Lab T30[ 2 ] T37[/] T39[ 3 ]", "Bonus T30[ 2 ] T37[/] T39[ 0 ]",
                           "Total:  T30[ 21 ] T37[/] T39[ 23 ] T46[101.1 %] T55[Grade: A]", "",
                           "Tests T30[ 17 ] T37[/] T39[ 20 ] T46[85 %] T55[Weight: 66.7 %]",
                           "Labs T30[ 4 ] T37[/] T39[ 3 ] T46[133.3 %] T55[Weight: 33.3 %]",
                           "Dropped: T10[Quiz (8 / 10)]"}));
}

// Points mode: no weights; a category without points possible has no
// percentage; a long list of drops goes on below itself; a student without
// drops reads "none".
TEST(IndividualStudentReport, PrintsPointsCategoriesAndEveryDrop)
{
    GradeSheet sheet = generatedSheet(2, 12);
    sheet.appendAssignment(QStringLiteral("Extra"), 0);
    // The assignment index comes first, then the student's. Excusing the second student from all
    // twelve leaves nothing that could be dropped; Extra is added before this loop and is not
    // touched by it.
    for (int a = 0; a < 12; ++a)
        sheet.setScore(a, 1, ScoreCell::text(QStringLiteral("E")));
    std::vector<PolicyAssignment> entries;
    // The names count from 1 while the score indexes above count from 0. Entries are matched to
    // the sheet by name.
    for (int a = 1; a <= 12; ++a)
        entries.push_back({QStringLiteral("A%1").arg(a), QStringLiteral("Work")});
    entries.push_back({QStringLiteral("Extra"), QStringLiteral("Bonus")});
    // No weight on either category selects points mode. Eleven of twelve equal scores are dropped,
    // and the expected list shows ties going in sheet order: A1 to A11 go and A12 stays, giving 7
    // of 10.
    const SheetFigures figures = recalcSheetUnderPolicy(
        sheet, GradingScale(),
        policyOf(BlankCells::Zero, {{"Work", std::nullopt, 11}, {"Bonus", std::nullopt, 0}},
                 entries));
    const ReportInput input{
        sheet, figures, {}, {}, {}, QDateTime(QDate(2026, 12, 18), QTime(9, 30)), QLocale::c()};

    RecordingPrinter first;
    printReport(first, input, 3, "1");
    // Skips the header, the student's lines, the column heads and thirteen assignment rows. The
    // eleven drops run 4 + 4 + 3, with a comma closing each line that is continued.
    EXPECT_EQ(first.documentLines(0).mid(24),
              (QStringList{"Total:  T30[ 7 ] T37[/] T39[ 10 ] T46[70 %] T55[Grade: D]", "",
                           "Work T30[ 7 ] T37[/] T39[ 10 ] T46[70 %]",
                           "Bonus T30[ 0 ] T37[/] T39[ 0 ] T46[]",
                           "Dropped: T10[A1 (7 / 10), A2 (7 / 10), A3 (7 / 10), A4 (7 / 10),]",
                           " T10[A5 (7 / 10), A6 (7 / 10), A7 (7 / 10), A8 (7 / 10),]",
                           " T10[A9 (7 / 10), A10 (7 / 10), A11 (7 / 10)]"}));

    RecordingPrinter second;
    printReport(second, input, 3, "2");
    // Work allows eleven drops, but excused scores are not among them, so the list is empty.
    EXPECT_EQ(second.documentLines(0).last(), "Dropped: T10[none]");
}

// A student not graded yet has no rank; the class is ranked among the
// students graded.
TEST(IndividualStudentReport, AStudentNotGradedYetHasNoRank)
{
    ReportFixture fixture;
    // Emptying every cell matters: under NotGraded a blank is not counted as 0, so with no score
    // left there is nothing to grade.
    for (int a = 0; a < fixture.sheet.assignmentCount(); ++a)
        fixture.sheet.setScore(a, 1, ScoreCell());
    fixture.figures = recalcSheetUnderPolicy(fixture.sheet, GradingScale(),
                                             policyOf(BlankCells::NotGraded, {}, {}));
    RecordingPrinter printer;
    printReport(printer, fixture.input(), 3, "2");
    const QStringList lines = printer.documentLines(0);
    // The rank is left empty, hence the two spaces, and the class shrinks from 3 to the 2 graded
    // students. The total comes last because this policy has no categories to print after it.
    EXPECT_EQ(lines.at(9), "Class Rank:  (out of 2 students)");
    EXPECT_EQ(lines.last(), "Total:  T30[ 0 ] T37[/] T39[ 0 ] T46[] T55[Grade: ]");

    // The Student Grade Report names no letter or percentage for Bo: no
    // "a(n) '' %."; his points are printed as for everyone.
    RecordingPrinter grades;
    printReport(grades, fixture.input(), 6, QString());
    const QStringList sentences = grades.documentLines(0);
    EXPECT_TRUE(sentences.contains("Class Rank: 1 (out of 2 students)"));
    const qsizetype bo = sentences.indexOf("Class Rank:  (out of 2 students)");
    // indexOf gives -1 when the line is missing, and mid(bo + 1, 3) would then compare the top of
    // the report instead, so the test has to stop here.
    ASSERT_GE(bo, 0);
    EXPECT_EQ(sentences.mid(bo + 1, 3), (QStringList{"", "Cole, Bo, you have not been graded yet.",
                                                     "You have earned 0 points out of 0."}));
    EXPECT_TRUE(sentences.contains("Baker, Ann, your grade is a(n) 'C' 84.2%."));
}
