/*
 * Lets the teacher edit the grading policy and records the outcome as a PolicyChange that can be
 * applied in either direction. editGradingPolicy fills that record first and alters the document
 * only through applyPolicyChange, so doing, undoing and redoing share one path. It returns
 * nothing, and leaves the document alone, when the dialog is canceled or the result equals what
 * was there.
 */
#include "GradingPolicyCommand.h"

#include "CommandContext.h"
#include "PolicyForms.h"

namespace {

using Buttons = DialogService::Buttons;
using Icon = DialogService::Icon;
using Reply = DialogService::Reply;

const QString policyTitle = QStringLiteral("Grading Policy");
const QString blankZerosPrompt = QStringLiteral(
    "Blank cells will now count as not graded yet. These assignments hold nothing but the 0s "
    "that Add Assignment filled them with:\n\n%1\n\nTurn their 0s into blank cells, so that "
    "they count as not graded yet?");
const QString assignmentLine = QStringLiteral("    %1. %2");
const QString moreLine = QStringLiteral("    and %1 more");
// The question lists this many assignments at most.
constexpr int listedAssignments = 20;

// The assignments whose every cell is the whole number 0 that Add Assignment
// fills a column with (a 0 typed or read from a file is a text or a real
// number, and a sheet without students has no such column).
std::vector<int> zeroFilledAssignments(const GradeSheet& sheet)
{
    std::vector<int> zeroFilled;
    if (sheet.studentCount() == 0)
        return zeroFilled;
    for (int a = 0; a < sheet.assignmentCount(); ++a) {
        bool zeros = true;
        // Stops at the first cell that is something else, so a column with real scores is mostly
        // left early.
        for (int s = 0; s < sheet.studentCount() && zeros; ++s) {
            const ScoreCell& cell = sheet.score(a, s);
            zeros = cell.kind() == ScoreCell::Kind::Whole && cell.wholeValue() == 0;
        }
        if (zeros)
            zeroFilled.push_back(a);
    }
    return zeroFilled;
}

QString listOf(const std::vector<int>& assignments, const GradeSheet& sheet)
{
    QStringList lines;
    // With 23 assignments this lists the first 20, and the line below adds "and 3 more".
    for (size_t i = 0; i < assignments.size() && i < size_t(listedAssignments); ++i)
        lines.append(
            assignmentLine.arg(assignments[i] + 1).arg(sheet.assignmentName(assignments[i])));
    if (assignments.size() > size_t(listedAssignments))
        lines.append(moreLine.arg(assignments.size() - size_t(listedAssignments)));
    return lines.join(u'\n');
}

} // namespace

std::optional<PolicyChange> editGradingPolicy(CommandContext& context)
{
    SheetDocument& document = context.document;
    const GradeSheet& sheet = document.sheet;
    PolicyForm form = policyForm(document.policy, sheet);
    const auto review = [&sheet](const PolicyForm& edited) {
        return reviewPolicyForm(edited, sheet);
    };
    // The dialog edits `form` in place and uses `review` to judge it as it stands, against the
    // same sheet.
    if (!context.dialogs.editPolicy(policyTitle, form, review))
        return std::nullopt;
    // The dialog takes no refused form; a policy that changes no figure is
    // the sheet without one.
    const GradingPolicy policy = policyOfForm(form, sheet);
    if (!policy.refusal().isEmpty())
        return std::nullopt;

    PolicyChange change;
    change.policyBefore = document.policy;
    change.fileBefore = document.policyFile;
    // Otherwise policyAfter stays empty, and the file state below becomes Absent to match.
    if (policy.changesFigures())
        change.policyAfter = policy;
    change.fileAfter = change.policyAfter ? PolicyFileState::Read : PolicyFileState::Absent;

    // Asked only when this edit switches blanks from counted to not graded. A policy that already
    // had them so brings no question, even if zero-filled columns exist.
    if (blanksNotGraded(change.policyAfter) && !blanksNotGraded(change.policyBefore)) {
        const std::vector<int> zeroFilled = zeroFilledAssignments(sheet);
        // The empty test comes first, so no question with an empty list is shown.
        if (!zeroFilled.empty() &&
            context.dialogs.message(blankZerosPrompt.arg(listOf(zeroFilled, sheet)), Buttons::YesNo,
                                    Icon::None, policyTitle) == Reply::Yes)
            change.blankedAssignments = zeroFilled;
    }
    // An unchanged policy can still matter if cells are to be blanked, so both must be without
    // effect before the edit is dropped.
    if (change.policyAfter == change.policyBefore && change.blankedAssignments.empty())
        return std::nullopt;

    applyPolicyChange(change, true, document);
    document.unsavedChanges = true;
    context.view.refreshSheet();
    return change;
}

// Used with `after` true to do or redo a change and false to undo it. It sets neither the unsaved
// mark nor refreshes the view; that is left to the caller.
void applyPolicyChange(const PolicyChange& change, bool after, SheetDocument& document)
{
    document.policy = after ? change.policyAfter : change.policyBefore;
    document.policyFile = after ? change.fileAfter : change.fileBefore;
    GradeSheet& sheet = document.sheet;
    // No old cells need storing: a column is listed only if each of its cells was the whole number
    // 0, so writing that back restores it exactly. This holds as long as the sheet has the same
    // assignments and students as when the change was made.
    const ScoreCell cell = after ? ScoreCell() : ScoreCell::whole(0);
    for (const int a : change.blankedAssignments)
        for (int s = 0; s < sheet.studentCount(); ++s)
            sheet.setScore(a, s, cell);
}
