/*
 * Asks which report to print and with what option, then prints it through a frame that other
 * documents can use too. The answers are written into the caller's PrintState, from which the
 * later steps read them. Control runs one way: printCommand settles the number, askReportOptions
 * the option, printChosenReport the font and a last check for something to print, and printThrough
 * opens the destination, prints, closes it and tells the outcome. Each question comes before the
 * destination is opened, so a cancelled command leaves no document begun.
 */
#include "PrintCommand.h"

#include "ChooseFont.h"
#include "CommandContext.h"
#include "DesktopPrinting.h"
#include "NumberChoice.h"
#include "NumberText.h"
#include "PrintDestination.h"
#include "PrintReport.h"
#include "Rounding.h"

#include <QLocale>
#include <QStringList>

namespace {

using Buttons = DialogService::Buttons;
using Icon = DialogService::Icon;
using Reply = DialogService::Reply;

const QString methodTitle = QStringLiteral("Print Method");
const QString methodError =
    QStringLiteral("An invalid number was entered.  Click OK to try again or cancel to quit.");
const QString methodErrorTitle = QStringLiteral("Print Method Error");
const QString cancelled = QStringLiteral("Print Report Cancelled");
const QString namesQuestion = QStringLiteral(
    "Do you want the students name's to be printed? (If choice is no, then aliases will be "
    "printed)");
const QString studentQuestion = QStringLiteral("What student number's report you wish to print?");
const QString studentTitle = QStringLiteral("Print Individual Student Report Error");
const QString studentCancelled = QStringLiteral("Print Individual Student Report Canceled");
const QString studentCancelledTitle = QStringLiteral("Canceled Print Job");
const QString printErrorTitle = QStringLiteral("Print Error");

// The numbers offered here are cast straight to ReportKind, so they have to match its values, and
// the range test in printCommand has to cover them.
QString methodPrompt()
{
    return QStringList{
        QStringLiteral(
            "Type the value that corresponds to the print job you want to send to the printer."),
        QStringLiteral("1: Full Report (All Scores for each student)"),
        QStringLiteral("2: Class Report (List of each student's total score)"),
        QStringLiteral("3: Individual Student Report (All scores for a student)"),
        QStringLiteral("4: Assignment Report (All assignment names and values)"),
        QStringLiteral("5: Teacher Report (Concise chart of all scores)"),
        QStringLiteral("6: Student Grade Report (Short descriptions of each student's grade)")}
        .join(QStringLiteral("\n\n"));
}

// The frame of every report: the font dialog before each report but the
// chart, the report's lines, then where it went.
void printChosenReport(CommandContext& context, PrintDestination& destination,
                       const PrintState& state, const QDateTime& at)
{
    if (ReportKind(state.reportChoice) != ReportKind::TeacherChart)
        chooseFont(context);
    // A report with nothing to print (report 2 without named students) says
    // so and leaves the destination alone.
    const QString refusal =
        reportRefusal(context.document.sheet, state.reportChoice, state.reportOption);
    if (!refusal.isEmpty()) {
        context.dialogs.message(refusal);
        return;
    }
    // The lambda holds its surroundings by reference, which is enough because printThrough calls
    // it before returning.
    printThrough(context, destination, reportName(state.reportChoice), at,
                 [&](PrinterSurface& surface, const ReportInput& input) {
                     printReport(surface, input, state.reportChoice, state.reportOption);
                 });
}

void askReportOptions(CommandContext& context, PrintDestination& destination, PrintState& state,
                      const QDateTime& at)
{
    DialogService& dialogs = context.dialogs;
    const int students = context.document.sheet.studentCount();
    // Before its options a report can only lack students.
    if (const QString refusal = reportRefusal(context.document.sheet, state.reportChoice);
        !refusal.isEmpty()) {
        // This check comes before the questions, so that nobody is asked for options of a report
        // that cannot be printed. printChosenReport checks again with the option known.
        dialogs.message(refusal, Buttons::Ok, Icon::Critical, ReportTexts::noStudentsTitle);
        return;
    }
    // Only two kinds ask a question; the others leave reportOption as it is.
    switch (ReportKind(state.reportChoice)) {
    case ReportKind::Class:
        // A reply other than Yes chooses the aliases, so real names are printed only when asked
        // for.
        state.reportOption = dialogs.message(namesQuestion, Buttons::YesNo) == Reply::Yes
                                 ? ReportTexts::nameOption
                                 : ReportTexts::aliasOption;
        break;
    case ReportKind::IndividualStudent:
        for (;;) {
            // An empty reply does not end this question as it does in printCommand: it is read as
            // a number like the rest, and the way out is Cancel on the error message.
            const double number = readTypedNumber(dialogs.input(studentQuestion, studentTitle));
            // The same field carries the name or alias choice of the class report, so the number
            // is stored in its text form.
            state.reportOption = numberText(number);
            if (reportStudentIndex(number, students))
                break;
            if (dialogs.message(ReportTexts::invalidStudent, Buttons::OkCancel, Icon::None,
                                studentTitle) == Reply::Cancel) {
                // Returning here skips printChosenReport, and with it the font dialog and the
                // destination.
                dialogs.message(studentCancelled, Buttons::Ok, Icon::None, studentCancelledTitle);
                return;
            }
        }
        break;
    default:
        break;
    }
    printChosenReport(context, destination, state, at);
}

} // namespace

void printThrough(CommandContext& context, PrintDestination& destination, const QString& name,
                  const QDateTime& at, const DocumentPrinter& print,
                  const std::function<void()>& afterClose)
{
    // Gathered once before the destination opens, so the whole document shows a single date and
    // time even if printing takes a while.
    const ReportInput input{context.document.sheet,
                            context.figures,
                            context.settings.schoolName,
                            context.settings.teacherName,
                            context.printFont,
                            at.isValid() ? at : QDateTime::currentDateTime(),
                            QLocale::system()};
    // The surface belongs to the destination and is drawn on only between open() and close().
    PrinterSurface& surface = destination.open(name, sheetName(context.document));
    print(surface, input);
    // Closing is what yields the outcome, so it has to come before the message. afterClose then
    // runs whether the print failed or not, and before the teacher is told.
    const PrintDestination::Outcome outcome = destination.close();
    if (afterClose)
        afterClose();
    // An outcome without a message, of whatever kind, is not shown.
    if (outcome.message.isEmpty())
        return;
    if (outcome.kind == PrintDestination::Outcome::Kind::Failed)
        context.dialogs.message(outcome.message, Buttons::Ok, Icon::Critical, printErrorTitle);
    else
        context.dialogs.message(outcome.message, Buttons::Ok, Icon::Information);
}

void printCommand(CommandContext& context, PrintDestination& destination, PrintState& state,
                  const QDateTime& at)
{
    DialogService& dialogs = context.dialogs;
    for (;;) {
        const QString reply = dialogs.input(methodPrompt(), methodTitle);
        // An empty reply ends the command at once, whereas a wrong number offers another try.
        if (reply.isEmpty()) {
            dialogs.message(cancelled);
            return;
        }
        const double number = readTypedNumber(reply);
        // The range is tested before rounding, so 0.6 and 6.4 are refused although they would
        // round to 1 and 6. Within the range a half goes to the even number: 2.5 prints report 2
        // and 3.5 report 4. The result therefore stays from 1 to 6.
        if (number >= 1 && number <= 6) {
            state.reportChoice = int(roundHalfEven(number));
            // The command ends after this call however it went; cancelling an option does not lead
            // back to the choice of report.
            askReportOptions(context, destination, state, at);
            return;
        }
        if (dialogs.message(methodError, Buttons::OkCancel, Icon::None, methodErrorTitle) ==
            Reply::Cancel) {
            dialogs.message(cancelled);
            return;
        }
    }
}

void printCommand(CommandContext& context, PrintState& state)
{
    // Made before the first question, so a missing Reports folder is created even when the teacher
    // then cancels. It has to live until the command returns, since the command works on a
    // reference to it.
    const std::unique_ptr<PrintDestination> destination =
        desktopPrintDestination(context.folders, context.dialogs);
    printCommand(context, *destination, state);
}
