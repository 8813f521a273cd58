#include "ScoreInputCommands.h"

#include "CommandContext.h"
#include "NumberChoice.h"
#include "NumberText.h"
#include "TypedScore.h"

#include <cmath>
#include <optional>

namespace {

using Buttons = DialogService::Buttons;
using Icon = DialogService::Icon;

const QString errorTitle = QStringLiteral("Error");
const QString cancelationTitle = QStringLiteral("Cancelation");
const QString noStudents = QStringLiteral("There are no students to which you can input scores.");
const QString noAssignments =
    QStringLiteral("There are no assignments to which you can input scores.");
const QString excused = QStringLiteral("E");

// What both chains do first: mark the sheet, commit the entry field, and
// refuse a sheet without students or assignments. False when refused.
bool startInput(CommandContext& context)
{
    context.document.unsavedChanges = true;
    context.view.hideEntryField();
    const GradeSheet& sheet = context.document.sheet;
    if (sheet.studentCount() == 0) {
        context.dialogs.message(noStudents, Buttons::Ok, Icon::Critical, errorTitle);
        return false;
    }
    if (sheet.assignmentCount() == 0) {
        context.dialogs.message(noAssignments, Buttons::Ok, Icon::Critical, errorTitle);
        return false;
    }
    return true;
}

QString scorePrompt(const GradeSheet& sheet, int a, int s)
{
    return QStringLiteral("Student: ") + sheet.studentName(s) + QStringLiteral("\n\n") +
           QStringLiteral("Assignment: ") + sheet.assignmentName(a) + QStringLiteral("\n") +
           QStringLiteral("Value: ") + numberText(sheet.assignmentValue(a)) +
           QStringLiteral("\n\n") +
           QStringLiteral("What was this student's score on this assignment?\n"
                          "(Any non-integer values will be rounded...E = Excused)");
}

// Asks the score of student s on assignment a and stores it. A reply that is
// refused, or above the point value and not kept, is asked again with the
// cell unchanged. False when the teacher cancels; the cell then stays as it
// was.
bool askScore(CommandContext& context, const QString& title, int a, int s)
{
    GradeSheet& sheet = context.document.sheet;
    for (;;) {
        const QString reply =
            context.dialogs.input(scorePrompt(sheet, a, s), title, sheet.score(a, s).displayText());
        if (reply.isEmpty())
            return false;
        if (const auto score = confirmTypedScore(context.dialogs, reply, sheet.assignmentValue(a),
                                                 sheet.score(a, s))) {
            sheet.setScore(
                a, s, score->excused ? ScoreCell::text(excused) : ScoreCell::real(score->value));
            return true;
        }
    }
}

// Ends a chain that the teacher cancelled: the scores given so far stay and
// are shown.
void cancelChain(CommandContext& context, const QString& message)
{
    context.view.refreshSheet();
    context.dialogs.message(message, Buttons::Ok, Icon::None, cancelationTitle);
}

} // namespace

// Input Scores for Assignment -----------------------------------------------

namespace {
const QString assignmentTitle = QStringLiteral("Input Assignment Scores");
const QString assignmentPrompt = QStringLiteral("What assignment do you want to input scores for?");
const QString assignmentCanceled = QStringLiteral("Input Assignment Scores Canceled");
const QString assignmentChainCanceled =
    QStringLiteral("Remainder of Input Assignment Scores have been canceled");
} // namespace

void inputAssignmentScores(CommandContext& context)
{
    if (!startInput(context))
        return;
    GradeSheet& sheet = context.document.sheet;

    // An invalid number is asked again without a message; the sign is dropped.
    std::optional<int> a;
    while (!a) {
        const QString reply = context.dialogs.input(assignmentPrompt, assignmentTitle, QString());
        if (reply.isEmpty()) {
            context.dialogs.message(assignmentCanceled, Buttons::Ok, Icon::None, cancelationTitle);
            return;
        }
        a = chosenIndex(std::fabs(readTypedNumber(reply)), sheet.assignmentCount());
    }

    for (int s = 0; s < sheet.studentCount(); ++s) {
        if (!askScore(context, assignmentTitle, *a, s)) {
            cancelChain(context, assignmentChainCanceled);
            return;
        }
    }
    context.view.refreshSheet();
}

// Input Scores for Student --------------------------------------------------

namespace {
const QString studentTitle = QStringLiteral("Input Student Scores");
const QString studentPrompt = QStringLiteral("What student do you want to input scores for?");
const QString studentCanceled = QStringLiteral("Input Student Scores Canceled");
const QString studentChainCanceled =
    QStringLiteral("Remainder of Input Student Scores have been canceled");
} // namespace

void inputStudentScores(CommandContext& context)
{
    if (!startInput(context))
        return;
    GradeSheet& sheet = context.document.sheet;

    // An invalid number is asked again without a message; the sign is kept,
    // so a negative number is invalid.
    std::optional<int> s;
    while (!s) {
        const QString reply = context.dialogs.input(studentPrompt, studentTitle, QString());
        if (reply.isEmpty()) {
            context.dialogs.message(studentCanceled, Buttons::Ok, Icon::None, cancelationTitle);
            return;
        }
        s = chosenIndex(readTypedNumber(reply), sheet.studentCount());
    }

    for (int a = 0; a < sheet.assignmentCount(); ++a) {
        if (!askScore(context, studentTitle, a, *s)) {
            cancelChain(context, studentChainCanceled);
            return;
        }
    }
    context.view.refreshSheet();
}
