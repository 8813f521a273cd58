/*
 * Runs the add, edit and remove dialogues for assignments. Each command marks the document as
 * changed, asks its questions, and touches the sheet only after the last answer, so an early
 * return leaves names, values and cells as they were. Where the policy has categories, their list
 * is taken before the sheet changes, brought in line with the change, and written back afterwards.
 * That order matters because the policy refers to assignments by name and order, not by a fixed
 * index.
 */
#include "AssignmentCommands.h"

#include "AssignmentCategories.h"
#include "CommandContext.h"
#include "NumberChoice.h"
#include "NumberText.h"
#include "Rounding.h"
#include "TextRefusal.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using Buttons = DialogService::Buttons;
using Icon = DialogService::Icon;
using Reply = DialogService::Reply;

// The name prompts spell out this number in their text, so they have to change along with it.
constexpr int maxNameLength = 20;
// Also keeps the accepted values well inside the range of qint16, the type a point value is stored
// in.
constexpr int maxPointValue = 999;

const QString errorTitle = QStringLiteral("Error");

// Assignment numbers drop their sign: -2 is assignment 2.
std::optional<int> assignmentIndex(const QString& reply, int assignmentCount)
{
    // The result is zero-based: with five assignments, "-2" is read as 2 and gives index 1.
    // Callers add 1 again when they show the number.
    return chosenIndex(std::fabs(readTypedNumber(reply)), assignmentCount);
}

// The point value dialogue of Add and Edit --------------------------------

const QString valuePrompt =
    QStringLiteral("What is the assignments value?\n(Any non-integer values will be rounded)");
const QString valueCanceled = QStringLiteral("Assignment Canceled");
const QString invalidValue = QStringLiteral(
    "Please enter a valid value for the assignment.  Click Ok to go back and give the assignment "
    "a value.  Clicking cancel will cancel adding this assignmnet.");

// The point value typed, or none when the teacher cancels (the command then
// ends; the message has been shown).
std::optional<qint16> askPointValue(DialogService& dialogs, const QString& title,
                                    const QString& defaultText)
{
    for (;;) {
        const QString reply = dialogs.input(valuePrompt, title, defaultText);
        // The reply text is all there is to go by, so an emptied field followed by OK counts as a
        // cancel too.
        if (reply.isEmpty()) {
            dialogs.message(valueCanceled, Buttons::Ok, Icon::None, QString());
            return std::nullopt;
        }
        // Only "0" itself is a zero-point assignment; 00 or 0.0 fail the
        // range test like any other value below 1.
        if (reply == QStringLiteral("0"))
            return qint16(0);
        // The range test sees the value before its fraction is dropped, so
        // 999.3 is refused while 0.5 becomes 1.
        const double value = roundHalvesUp(readTypedNumber(reply));
        // A NaN would fail both comparisons and be treated as an invalid value.
        if (value >= 1 && value <= maxPointValue)
            return qint16(roundHalfUp(value));
        // OK goes round the loop and asks again with the original default text, not with the
        // refused reply.
        if (dialogs.message(invalidValue, Buttons::OkCancel, Icon::None, errorTitle) != Reply::Ok) {
            dialogs.message(valueCanceled, Buttons::Ok, Icon::None, QString());
            return std::nullopt;
        }
    }
}

// The category question of Add, and what Add and Edit say of a category ---

const QString categoryTitle = QStringLiteral("Assignment Category Here");
const QString categoryPrompt = QStringLiteral("Which category of the grading policy does the "
                                              "assignment count in?");
const QString categoryLabel = QStringLiteral("&Category:");
// Offered after the real categories, so its index equals the number of categories.
const QString noCategory = QStringLiteral("No category");
const QString categoryLost = QStringLiteral(
    "The assignment %1 has no category: an earlier assignment of the same name has none, and the "
    "grading policy tells assignments of one name apart only by their order. Give it a name of "
    "its own to give it a category.");

// The category picked (-1 for none), or nothing when the teacher cancels.
// The category of the last assignment that has one is offered first.
std::optional<int> askCategory(DialogService& dialogs, const GradingPolicy& policy,
                               const std::vector<int>& categoryOf)
{
    // Starts on the first category; that stays the offer when no assignment has a category yet.
    DialogService::Choice choice{categoryLabel, {}, 0};
    for (const PolicyCategory& category : policy.categories)
        choice.options.append(category.name);
    choice.options.append(noCategory);
    // Searched from the end, so the latest assignment with a category decides. For {0, 1, -1} the
    // last entry is skipped and category 1 is offered.
    for (auto it = categoryOf.rbegin(); it != categoryOf.rend(); ++it) {
        if (*it >= 0) {
            choice.picked = *it;
            break;
        }
    }
    std::vector<DialogService::Choice> choices{choice};
    // The dialog changes `choices` in place, which is why the pick is read back from the vector
    // and not from `choice`.
    if (!dialogs.chooseOptions(categoryTitle, categoryPrompt, choices, QStringLiteral("OK")))
        return std::nullopt;
    const int picked = choices.front().picked;
    // With two categories the options are 0, 1 and "No category" at 2; a pick of 2 is not below 2
    // and becomes -1.
    return picked < int(policy.categories.size()) ? picked : -1;
}

// Keeps the categories after a change of the assignments, and says so when
// the changed assignment could not keep its own.
void keepCategories(DialogService& dialogs, SheetDocument& document,
                    const std::vector<int>& categoryOf, int changed)
{
    // `categoryOf` must already match the sheet as it is now, one entry per assignment in sheet
    // order.
    const std::vector<int> lost = keepAssignmentCategories(document, categoryOf);
    // Only the assignment just added or edited is reported, by its name after the change.
    if (std::find(lost.begin(), lost.end(), changed) != lost.end())
        dialogs.message(categoryLost.arg(document.sheet.assignmentName(changed)), Buttons::Ok,
                        Icon::Information, QString());
}

} // namespace

// Add Assignment ------------------------------------------------------------

namespace {
const QString addNamePrompt =
    QStringLiteral("What is the assignments name? (no more than 20 characters)");
const QString addNameTitle = QStringLiteral("Assignment Name Here");
const QString addValueTitle = QStringLiteral("Assignment Value Here");
// Default text of both the name and the value question. Accepted unchanged, it becomes the
// assignment's name.
const QString addDefault = QStringLiteral("Add Assignment");
const QString addCanceled = QStringLiteral("Assignment Addition Canceled");
const QString sheetFull = QStringLiteral(
    "This grade sheet already holds %1 assignments, the most a grade sheet can hold.");
} // namespace

void addAssignment(CommandContext& context)
{
    context.document.unsavedChanges = true;
    GradeSheet& sheet = context.document.sheet;
    DialogService& dialogs = context.dialogs;

    // Tested before the first question, so nobody answers a whole dialogue for an assignment that
    // has no room.
    if (sheet.assignmentCount() >= GradeSheet::maxCount) {
        dialogs.message(sheetFull.arg(GradeSheet::maxCount), Buttons::Ok, Icon::Critical,
                        errorTitle);
        return;
    }

    // Any text is a name, blanks only included; its first 20 characters count.
    const QString name =
        askStorableText(dialogs, addNamePrompt, addNameTitle, addDefault, maxNameLength);
    if (name.isEmpty()) {
        dialogs.message(addCanceled, Buttons::Ok, Icon::None, QString());
        return;
    }
    // askPointValue has shown its own cancel message, so the return below adds none.
    const std::optional<qint16> value = askPointValue(dialogs, addValueTitle, addDefault);
    if (!value)
        return;
    SheetDocument& document = context.document;
    // Taken before the append, with one entry per existing assignment. If it is {0, -1, 0} and
    // category 1 is picked, it becomes {0, -1, 0, 1}, the new entry standing where the new
    // assignment will.
    std::vector<int> categoryOf = assignmentCategories(document);
    // Without categories there is no question and the list stays one entry short. That does not
    // matter, since keepAssignmentCategories then returns before it uses the list.
    if (hasCategories(document)) {
        const std::optional<int> category = askCategory(dialogs, *document.policy, categoryOf);
        if (!category) {
            dialogs.message(addCanceled, Buttons::Ok, Icon::None, QString());
            return;
        }
        categoryOf.push_back(*category);
    }

    // Under blanks that are not graded yet, the new cells wait for scores.
    sheet.appendAssignment(name, *value, newCellUnder(document.policy));
    // The count has grown by now, so count - 1 is the index of the new assignment.
    keepCategories(dialogs, document, categoryOf, sheet.assignmentCount() - 1);
    context.view.refreshSheet();
}

// Edit Assignment -----------------------------------------------------------

namespace {
const QString editNoAssignments = QStringLiteral("There are no assignments to which you can edit.");
const QString editNumberPrompt =
    QStringLiteral("What is the assignment's number that you wish to edit?");
const QString editNumberTitle = QStringLiteral("Assignment Number Here");
const QString editNumberDefault = QStringLiteral("Edit Assignment");
const QString invalidNumber = QStringLiteral("Please enter a valid assignment number.  Click OK "
                                             "to go back and try again or click cancel to quit.");
const QString editNamePrompt =
    QStringLiteral("What is the new name for the assignment? (no more than 20 characters)");
const QString editNameTitle = QStringLiteral("Edit Assignment %1");
const QString invalidName = QStringLiteral("Please enter a valid assignment name.  Click OK to "
                                           "go back and try again or click cancel to quit.");
const QString editValueTitle = QStringLiteral("Edit Assignment");
const QString editCanceled = QStringLiteral("Assignment Edit Canceled");
const QString editCanceledTitle = QStringLiteral("Abort Edit Assignment");
} // namespace

void editAssignment(CommandContext& context)
{
    context.document.unsavedChanges = true;
    GradeSheet& sheet = context.document.sheet;
    DialogService& dialogs = context.dialogs;

    // With no assignments no number could be valid, and the loop below would leave the teacher
    // only its cancel button.
    if (sheet.assignmentCount() == 0) {
        dialogs.message(editNoAssignments, Buttons::Ok, Icon::Critical, errorTitle);
        return;
    }

    std::optional<int> a;
    for (;;) {
        const QString reply = dialogs.input(editNumberPrompt, editNumberTitle, editNumberDefault);
        // An empty reply gets no test of its own here, unlike in removeAssignment: it goes through
        // the number reading like other text, and if it yields no index the retry question
        // follows.
        a = assignmentIndex(reply, sheet.assignmentCount());
        if (a)
            break;
        if (dialogs.message(invalidNumber, Buttons::OkCancel, Icon::None, QString()) != Reply::Ok) {
            dialogs.message(editCanceled, Buttons::Ok, Icon::None, editCanceledTitle);
            return;
        }
    }

    QString name;
    for (;;) {
        // Offers the current name, so a teacher who only wants to change the value can accept it.
        // The title shows the one-based number.
        name = askStorableText(dialogs, editNamePrompt, editNameTitle.arg(*a + 1),
                               sheet.assignmentName(*a), maxNameLength);
        // An empty name leads to a retry question, where addAssignment would cancel at once.
        if (!name.isEmpty())
            break;
        if (dialogs.message(invalidName, Buttons::OkCancel, Icon::None, QString()) != Reply::Ok) {
            dialogs.message(editCanceled, Buttons::Ok, Icon::None, editCanceledTitle);
            return;
        }
    }

    // Offers the current value as text; for a zero-point assignment an accepted "0" passes through
    // askPointValue's special case.
    const std::optional<qint16> value =
        askPointValue(dialogs, editValueTitle, numberText(sheet.assignmentValue(*a)));
    if (!value)
        return;

    // The assignment keeps its category across a rename.
    const std::vector<int> categoryOf = assignmentCategories(context.document);
    // Name and value are written together only now, so canceling the value question also drops the
    // new name. The categories had to be read before this, since after the rename the policy's
    // entry would no longer fit the assignment.
    sheet.setAssignmentName(*a, name);
    sheet.setAssignmentValue(*a, *value);
    keepCategories(dialogs, context.document, categoryOf, *a);
    context.view.refreshSheet();
}

// Remove Assignment ---------------------------------------------------------

namespace {
const QString removeNoAssignments = QStringLiteral("There are no assignments to remove.");
const QString removeNoAssignmentsTitle = QStringLiteral("Remove Assignment Error");
const QString removeNumberPrompt =
    QStringLiteral("What is the number of the assignment you wish to remove?");
const QString removeNumberTitle = QStringLiteral("Assignment Number Here");
const QString removeNumberDefault = QStringLiteral("Remove Assignment");
const QString removeCanceled = QStringLiteral("Assignment Removal Canceled");
const QString removeInvalid =
    QStringLiteral("Assignment Removal Canceled Due to the Invalid Number You Supplied");
const QString removeInvalidTitle = QStringLiteral("Abort Remove Assignment");
} // namespace

void removeAssignment(CommandContext& context)
{
    context.document.unsavedChanges = true;
    GradeSheet& sheet = context.document.sheet;
    DialogService& dialogs = context.dialogs;

    if (sheet.assignmentCount() == 0) {
        dialogs.message(removeNoAssignments, Buttons::Ok, Icon::Critical, removeNoAssignmentsTitle);
        return;
    }
    // One question only, and no confirmation.
    const QString reply = dialogs.input(removeNumberPrompt, removeNumberTitle, removeNumberDefault);
    // Both this and an invalid number end the command; they are kept apart only to show different
    // messages.
    if (reply.isEmpty()) {
        dialogs.message(removeCanceled, Buttons::Ok, Icon::None, QString());
        return;
    }
    const std::optional<int> a = assignmentIndex(reply, sheet.assignmentCount());
    if (!a) {
        dialogs.message(removeInvalid, Buttons::Ok, Icon::None, removeInvalidTitle);
        return;
    }

    std::vector<int> categoryOf = assignmentCategories(context.document);
    // Drops the same position the sheet is about to lose, so later entries move down with their
    // assignments. Removing index 1 from {0, 1, -1} leaves {0, -1}; without this each later
    // assignment would take its predecessor's category.
    categoryOf.erase(categoryOf.begin() + *a);
    sheet.removeAssignment(*a);
    // Has to follow the removal, because the entries are written for the sheet as it is now.
    keepAssignmentCategories(context.document, categoryOf);
    context.view.refreshSheet();
}
