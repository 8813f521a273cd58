/*
 * Drives the print command through scripted dialogs and checks what it asked, what it kept and
 * what it printed. PrintFixture joins the harness with a small class sheet and a destination that
 * records pages instead of printing them. A test queues the replies in the order the command will
 * ask for them, calls run(), and then reads the shown dialogs, the state and the recorded lines.
 * The queue has to be filled first, because the command asks its questions while it runs. The last
 * test calls printStatistics directly and reads its result from the same destination.
 */
#include "PrintCommand.h"

#include "CommandHarness.h"
#include "PrintDestination.h"
#include "PrintReport.h"
#include "RecordingPrinter.h"
#include "ReportFixture.h"
#include "StatisticsPrint.h"

#include <gtest/gtest.h>

using Reply = DialogService::Reply;
using Buttons = DialogService::Buttons;
using Icon = DialogService::Icon;
using Kind = ScriptedDialogService::Kind;

namespace {

// A destination that records the report on a RecordingPrinter and answers
// with the outcome a test chose.
class FakeDestination : public PrintDestination
{
public:
    // The command draws on the returned reference, so the recorder has to be a member that
    // outlives the call.
    PrinterSurface& open(const QString& reportName, const QString& sheetName) override
    {
        // Both names go into one string, such as "Full Report / Math", so one comparison checks
        // the report and the sheet name.
        opened << reportName + QStringLiteral(" / ") + sheetName;
        // A fresh recorder drops the pages of an earlier open, while `opened` keeps the names of
        // all of them.
        printer = RecordingPrinter();
        return printer;
    }
    // The outcome does not depend on what was drawn. Tests that leave it as constructed expect no
    // message after the printing.
    Outcome close() override { return outcome; }

    QStringList opened;
    RecordingPrinter printer;
    Outcome outcome;
};

// The command harness with the report fixture's sheet and figures.
struct PrintFixture : CommandHarness
{
    ReportFixture report;
    FakeDestination destination;
    PrintState state;

    // Arial is set so that a later "Courier New" can only come from the font dialog. The "Math" in
    // the expected destination names comes from the file title set here, without its extension.
    PrintFixture()
    {
        printFont = {QStringLiteral("Arial"), 12};
        dialogFont = printFont;
        show(report.sheet);
        document.fileTitle = QStringLiteral("Math.qly");
        settings.schoolName = QStringLiteral("Lincoln High");
    }
    // The sheet and its figures, as a refresh leaves them.
    void show(const GradeSheet& sheet)
    {
        // The constructor passes report.sheet itself, so the second assignment may copy the sheet
        // onto itself. The recalculation has to come after both assignments and before the figures
        // are copied, or the command would print figures of the previous sheet.
        document.sheet = sheet;
        report.sheet = sheet;
        report.recalc();
        figures = report.figures;
    }
    // The state belongs to the fixture, so a test can read the chosen reportOption after the
    // command has returned.
    void run() { printCommand(context, destination, state, report.input().at); }
};

// Compared as a whole, so a change to the wording or the blank lines of the question has to be
// made here too.
const QString methodPrompt =
    "Type the value that corresponds to the print job you want to send to the printer.\n\n"
    "1: Full Report (All Scores for each student)\n\n"
    "2: Class Report (List of each student's total score)\n\n"
    "3: Individual Student Report (All scores for a student)\n\n"
    "4: Assignment Report (All assignment names and values)\n\n"
    "5: Teacher Report (Concise chart of all scores)\n\n"
    "6: Student Grade Report (Short descriptions of each student's grade)";

} // namespace

// Every report number reaches its report, after its option questions and
// (for all but the chart) the font dialog.
TEST(PrintCommand, EachNumberPrintsItsReport)
{
    // The reply is read by its leading number: "2.5" selects report 2, and " 6abc" selects report
    // 6 despite the space and the letters.
    const struct
    {
        QString reply;
        QString report;
    } cases[] = {{"1", "Full Report"},
                 {"2", "Class Report"},
                 {"2.5", "Class Report"},
                 {"3", "Individual Student Report"},
                 {"4", "Assignment Report"},
                 {"5", "Teacher Report"},
                 {" 6abc", "Student Grade Report"}};
    for (const auto& c : cases) {
        // A new fixture for each case keeps the font picked in one run from passing the font check
        // of the next.
        PrintFixture f;
        f.dialogs.expectInput("Print Method", c.reply);
        // The option question is queued between the method question and the font dialog, the order
        // in which the command asks.
        if (c.report == "Class Report")
            f.dialogs.expectMessage(Reply::Yes);
        // The student question bears this title from its first asking, not just after a wrong
        // number.
        if (c.report == "Individual Student Report")
            f.dialogs.expectInput("Print Individual Student Report Error", "2");
        if (c.report != "Teacher Report")
            f.dialogs.expectChooseFont(PrintFont{QStringLiteral("Courier New"), 10});
        f.run();
        f.dialogs.verify();
        EXPECT_EQ(f.destination.opened, QStringList{c.report + " / Math"}) << c.reply.toStdString();
        EXPECT_EQ(f.dialogs.shown(0).prompt, methodPrompt);
        EXPECT_EQ(f.destination.printer.documents().size(), 1u);
        if (c.report != "Teacher Report") {
            // The font picked prints this report and stays the print font.
            EXPECT_TRUE(f.destination.printer.events().contains("font Courier New"));
            EXPECT_EQ(f.printFont.name, "Courier New");
        }
    }
}

TEST(PrintCommand, RefusesOtherNumbersUntilCancelled)
{
    // The fractions probe the edges of the range: 6.4 is above 6 and 0.9 is below 1, so both are
    // refused although rounding would turn them into valid numbers. "abc" has no leading number
    // and is refused as well.
    for (const QString reply : {"0", "7", "abc", "6.4", "0.9"}) {
        PrintFixture f;
        f.dialogs.expectInput(reply).expectMessage(Reply::Cancel).expectMessage();
        f.run();
        // The checks below index the second and third dialog, so the test stops here if there are
        // fewer.
        ASSERT_EQ(f.dialogs.shown().size(), 3u);
        EXPECT_EQ(f.dialogs.shown(1).prompt,
                  "An invalid number was entered.  Click OK to try again or cancel to quit.");
        EXPECT_EQ(f.dialogs.shown(1).title, "Print Method Error");
        EXPECT_EQ(f.dialogs.shown(1).buttons, Buttons::OkCancel);
        EXPECT_EQ(f.dialogs.shown(2).prompt, "Print Report Cancelled");
        EXPECT_TRUE(f.destination.opened.isEmpty());
    }
    // OK asks again.
    PrintFixture f;
    // 9 is refused and OK leads back to the question, where 4 goes on to the font dialog as if it
    // had been the first reply.
    f.dialogs.expectInput("9").expectMessage(Reply::Ok).expectInput("4").expectChooseFont();
    f.run();
    EXPECT_EQ(f.destination.opened, QStringList{"Assignment Report / Math"});
}

TEST(PrintCommand, AnEmptyReplyCancels)
{
    PrintFixture f;
    // Just one message follows, the cancellation itself. An empty reply is not treated as an
    // invalid number, so there is no offer to try again.
    f.dialogs.expectInputCancel().expectMessage();
    f.run();
    EXPECT_EQ(f.dialogs.prompts().last(), "Print Report Cancelled");
    EXPECT_EQ(f.dialogs.shown(1).title, QString());
    EXPECT_EQ(f.dialogs.shown(1).icon, Icon::None);
    EXPECT_TRUE(f.destination.opened.isEmpty());
}

// Without students only the Assignment Report prints.
TEST(PrintCommand, NoStudentsAllowsOnlyTheAssignmentReport)
{
    for (int report = 1; report <= 6; ++report) {
        PrintFixture f;
        // Removing index 0 moves the remaining students down, so the loop ends with an empty
        // sheet. The fixture's figures still hold the class, so the refusal has to come from the
        // sheet.
        while (f.document.sheet.studentCount() > 0)
            f.document.sheet.removeStudent(0);
        f.dialogs.expectInput(QString::number(report));
        // The refusal comes before the option questions and the font dialog, so reports 2 and 3
        // get one message like the others.
        if (report == 4)
            f.dialogs.expectChooseFont();
        else
            f.dialogs.expectMessage();
        f.run();
        if (report == 4) {
            EXPECT_EQ(f.destination.opened, QStringList{"Assignment Report / Math"});
            continue;
        }
        EXPECT_EQ(f.dialogs.shown(1).prompt, "There are no students to print a report on.");
        EXPECT_EQ(f.dialogs.shown(1).title, "Print Student(s) Report Error");
        EXPECT_EQ(f.dialogs.shown(1).icon, Icon::Critical);
        EXPECT_TRUE(f.destination.opened.isEmpty()) << report;
    }
}

TEST(PrintCommand, ClassReportAsksNamesOrAliases)
{
    PrintFixture f;
    f.dialogs.expectInput("2").expectMessage(Reply::No).expectChooseFont();
    f.run();
    EXPECT_EQ(f.dialogs.shown(1).prompt,
              "Do you want the students name's to be printed? (If choice is no, then aliases "
              "will be printed)");
    EXPECT_EQ(f.dialogs.shown(1).buttons, Buttons::YesNo);
    // The answer is kept as a word, not as the button that was pressed.
    EXPECT_EQ(f.state.reportOption, "Alias");
    // value() gives an empty string when the line is missing, so a short page fails the check
    // instead of ending the run.
    EXPECT_TRUE(f.destination.printer.documentLines(0).value(7).startsWith("Ann T25[Total: ]"));
}

TEST(PrintCommand, ClassReportWithoutNamedStudentsSaysSo)
{
    PrintFixture f;
    for (int s = 0; s < f.document.sheet.studentCount(); ++s)
        f.document.sheet.setStudentName(s, QString());
    // The names question and the font dialog still come first. That no student has a name is told
    // after them, and no document is begun.
    f.dialogs.expectInput("2").expectMessage(Reply::Yes).expectChooseFont().expectMessage();
    f.run();
    EXPECT_EQ(f.dialogs.prompts().last(), "There are no students whose grades you can print.");
    EXPECT_TRUE(f.destination.printer.documents().empty());
}

TEST(PrintCommand, StudentNumberIsCheckedAgainstTheClass)
{
    PrintFixture f;
    // With 25 students, 26 is the first number past the end of the class.
    f.show(generatedSheet(25, 2));
    f.dialogs.expectInput("3")
        .expectInput("26")
        .expectMessage(Reply::Ok)
        .expectInputCancel() // reads as 0: refused, not a cancellation
        .expectMessage(Reply::Ok)
        .expectInput("3")
        .expectChooseFont();
    f.run();
    EXPECT_EQ(f.dialogs.shown(1).prompt, "What student number's report you wish to print?");
    EXPECT_EQ(f.dialogs.shown(2).prompt,
              "An invalid student number was given.  Click OK to try again or cancel to quit.");
    EXPECT_EQ(f.dialogs.shown(2).title, "Print Individual Student Report Error");
    // The option holds the accepted reply, not the two refused before it. Numbers count from 1, so
    // 3 prints the third student.
    EXPECT_EQ(f.state.reportOption, "3");
    EXPECT_EQ(f.destination.printer.documentLines(0).value(7), "Student: Student 03");

    // The fixture's own class has three students, so 4 is one too many.
    PrintFixture cancelled;
    cancelled.dialogs.expectInput("3")
        .expectInput("4")
        .expectMessage(Reply::Cancel)
        .expectMessage();
    cancelled.run();
    EXPECT_EQ(cancelled.dialogs.shown(3).prompt, "Print Individual Student Report Canceled");
    EXPECT_EQ(cancelled.dialogs.shown(3).title, "Canceled Print Job");
    // The refused number stays in the state: the reply is stored even though no report is printed.
    EXPECT_EQ(cancelled.state.reportOption, "4");
    EXPECT_TRUE(cancelled.destination.opened.isEmpty());
}

// Where the report went is told after it printed.
TEST(PrintCommand, TellsWhereTheReportWent)
{
    const struct
    {
        PrintDestination::Outcome::Kind kind;
        QString message;
        Icon icon;
        QString title;
    } cases[] = {
        {PrintDestination::Outcome::Kind::SavedAsPdf, "saved as /x.pdf", Icon::Information, ""},
        {PrintDestination::Outcome::Kind::Failed, "could not print", Icon::Critical, "Print Error"},
    };
    for (const auto& c : cases) {
        PrintFixture f;
        f.destination.outcome = {c.kind, c.message, QString()};
        // Report 5 asks for neither an option nor a font, so the message about the outcome is the
        // second dialog.
        f.dialogs.expectInput("5").expectMessage();
        f.run();
        EXPECT_EQ(f.dialogs.shown(1).prompt, c.message);
        EXPECT_EQ(f.dialogs.shown(1).icon, c.icon);
        EXPECT_EQ(f.dialogs.shown(1).title, c.title);
    }
    // Sent to the printer: nothing to tell.
    PrintFixture printed;
    printed.destination.outcome.kind = PrintDestination::Outcome::Kind::Printed;
    printed.dialogs.expectInput("5");
    printed.run();
    // The method question is the single dialog shown.
    EXPECT_EQ(printed.dialogs.shown().size(), 1u);
}

// Print... of the Class Statistics window asks nothing: the statistics go to
// the destination under their own name, the charts as pictures (text lines
// on a surface that draws none), and the teacher hears where they went.
TEST(PrintCommand, PrintsTheStatistics)
{
    PrintFixture f;
    f.destination.outcome = {PrintDestination::Outcome::Kind::SavedAsPdf, "saved as /s.pdf",
                             QString()};
    f.dialogs.expectMessage();
    printStatistics(f.context, f.destination, f.report.input().at);

    EXPECT_EQ(f.destination.opened, QStringList{"Class Statistics / Math"});
    ASSERT_EQ(f.destination.printer.documents().size(), 1u);
    const QStringList lines = f.destination.printer.documentLines(0);
    EXPECT_EQ(lines.value(0), "***Class Statistics***");
    // The counts add up to the three students of the fixture.
    EXPECT_TRUE(lines.contains("Letter grades: A 0, B 0, C 1, D 1, E 0, F 1"));
    // With three scores a quartile lies halfway between two neighbours: (33.3 + 66.7) / 2 is 50,
    // and (66.7 + 100) / 2 is 83.3.
    EXPECT_TRUE(lines.contains("Lab: least 33.3%, lower quartile 50%, median 66.7%, upper "
                               "quartile 83.3%, greatest 100%"));
    EXPECT_TRUE(f.destination.printer.events().contains("landscape"));
    EXPECT_EQ(f.dialogs.shown(0).prompt, "saved as /s.pdf");
    EXPECT_EQ(f.dialogs.shown(0).icon, Icon::Information);

    // The pages name the class by the sheet's name rule: its file name, else
    // its title.
    const struct
    {
        QString fileTitle;
        QString title;
        // "Math.qly" with the title "Math - 1" gives "Class: Math", so the title counts only when
        // there is no file name.
        QString classLine; // empty: none
    } cases[] = {
        {"Period 2.qly", "", "Class: Period 2"},
        {"Math.qly", "Math - 1", "Class: Math"},
        {"", "Algebra", "Class: Algebra"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classLine.toStdString());
        PrintFixture named;
        named.document.fileTitle = c.fileTitle;
        named.document.sheet.setTitle(c.title);
        printStatistics(named.context, named.destination, named.report.input().at);
        // Only the first four lines are searched, so the class line has to stand in the heading of
        // the page.
        const QStringList header = named.destination.printer.documentLines(0).mid(0, 4);
        // The filter keeps lines that contain "Class:". With neither name the list must be empty,
        // so a bare label without a name would fail.
        EXPECT_EQ(header.filter(QStringLiteral("Class:")),
                  c.classLine.isEmpty() ? QStringList() : QStringList{c.classLine});
    }
}
