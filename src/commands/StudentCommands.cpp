#include "StudentCommands.h"

#include "CommandContext.h"
#include "NumberChoice.h"
#include "NumberText.h"
#include "StudentContacts.h"
#include "TextRefusal.h"

#include <optional>

namespace {

using Buttons = DialogService::Buttons;
using Icon = DialogService::Icon;
using Reply = DialogService::Reply;

constexpr int maxAliasLength = 15;

// Puts the students in order of their full names, each with its school ID
// and e-mail, and redraws the sheet.
void sortStudents(CommandContext& context, StudentContacts& contacts)
{
    SheetDocument& document = context.document;
    contacts.reorder(document.sheet.sortStudents());
    document.roster = contacts.roster(document.sheet);
    context.view.refreshSheet();
}

// Student numbers keep their sign, so a negative number is refused.
std::optional<int> studentIndex(const QString& reply, int studentCount)
{
    return chosenIndex(readTypedNumber(reply), studentCount);
}

const QString invalidStudentNumber =
    QStringLiteral("A valid student number was not entered.  Click OK to try again or Cancel "
                   "to stop trying.");
const QString errorTitle = QStringLiteral("Error");

// Asks for a student number until a valid one is typed; none when the
// teacher gives up at the refusal.
std::optional<int> askStudentNumber(CommandContext& context, const QString& prompt,
                                    const QString& title)
{
    for (;;) {
        const QString reply = context.dialogs.input(prompt, title, QString());
        if (const std::optional<int> s = studentIndex(reply, context.document.sheet.studentCount()))
            return s;
        if (context.dialogs.message(invalidStudentNumber, Buttons::OkCancel, Icon::None,
                                    errorTitle) != Reply::Ok)
            return std::nullopt;
    }
}

} // namespace

// Add Student ---------------------------------------------------------------

namespace {
const QString addTitle = QStringLiteral("Add Student");
const QString addNamePrompt =
    QStringLiteral("What is the student's full name?\n(Recommended Format: LastName, FirstName)");
const QString addAliasPrompt =
    QStringLiteral("What is the student's alias? (no more than 15 characters)");
const QString addCanceled = QStringLiteral("Student Addition Canceled");
const QString addCanceledTitle = QStringLiteral("Canceled Student Addition");
const QString sheetFull =
    QStringLiteral("This grade sheet already holds %1 students, the most a grade sheet can hold.");
} // namespace

void addStudent(CommandContext& context)
{
    context.document.unsavedChanges = true;
    GradeSheet& sheet = context.document.sheet;
    DialogService& dialogs = context.dialogs;

    if (sheet.studentCount() >= GradeSheet::maxCount) {
        dialogs.message(sheetFull.arg(GradeSheet::maxCount), Buttons::Ok, Icon::Critical,
                        errorTitle);
        return;
    }

    const QString name = askStorableText(dialogs, addNamePrompt, addTitle, QString());
    if (name.isEmpty()) {
        dialogs.message(addCanceled, Buttons::Ok, Icon::None, addCanceledTitle);
        return;
    }
    // An alias is required; only its first 15 characters are kept.
    const QString alias =
        askStorableText(dialogs, addAliasPrompt, addTitle, QString(), maxAliasLength);
    if (alias.isEmpty()) {
        dialogs.message(addCanceled, Buttons::Ok, Icon::None, addCanceledTitle);
        return;
    }

    // The new student has no school ID; the sort keeps everyone else's.
    StudentContacts contacts(context.document.roster, sheet);
    sheet.appendStudent(name, alias, newCellUnder(context.document.policy));
    contacts.append();
    context.view.setStudentScrollMaximum(sheet.studentCount());
    sortStudents(context, contacts);
}

// Edit Student --------------------------------------------------------------

namespace {
const QString editTitle = QStringLiteral("Edit Student");
const QString editNoStudents = QStringLiteral("There are no students to which you can edit.");
const QString editNumberPrompt =
    QStringLiteral("Please enter the student number that you wish to edit.");
const QString editNumberCanceled = QStringLiteral("Student Editing Canceled");
const QString editNamePrompt =
    QStringLiteral("What is the student's name? (no more than 15 characters)");
const QString editNameCanceled = QStringLiteral("Student Addition Canceled");
const QString editAliasPrompt =
    QStringLiteral("What is the student's alias? (no more than 15 characters)");
const QString editAliasCanceled = QStringLiteral("Student Edit Canceled");
// The reply that keeps a field as it is.
const QString noChange = QStringLiteral("nc");
const QString editIdPrompt =
    QStringLiteral("What is the student's school ID? (leave it empty for none)");
const QString editEmailPrompt =
    QStringLiteral("What is the student's e-mail address? (leave it empty for none)");

// Asks for a school ID or an e-mail, offering the one the student has: the
// reply (the empty text clears it), or none on Cancel. A text longer than a
// roster holds is refused with the reason and asked again as typed.
std::optional<QString> askContactText(DialogService& dialogs, const QString& prompt,
                                      const QString& held)
{
    QString offered = held;
    for (;;) {
        const std::optional<QString> reply = dialogs.inputOrCancel(prompt, editTitle, offered);
        if (!reply)
            return reply;
        const int length = rosterTextLength(*reply);
        if (length <= Roster::maxTextLength)
            return reply;
        dialogs.message(textTooLongMessage(length, Roster::maxTextLength), Buttons::Ok,
                        Icon::Critical, textTooLongTitle);
        offered = *reply;
    }
}
} // namespace

void editStudent(CommandContext& context)
{
    context.document.unsavedChanges = true;
    GradeSheet& sheet = context.document.sheet;
    DialogService& dialogs = context.dialogs;

    if (sheet.studentCount() == 0) {
        dialogs.message(editNoStudents, Buttons::Ok, Icon::Critical, errorTitle);
        return;
    }
    const std::optional<int> s = askStudentNumber(context, editNumberPrompt, editTitle);
    if (!s) {
        dialogs.message(editNumberCanceled, Buttons::Ok, Icon::None, editTitle);
        return;
    }

    // Neither text is cut. The reply "nc" keeps the old value.
    const QString name = askStorableText(dialogs, editNamePrompt, editTitle, sheet.studentName(*s));
    if (name.isEmpty()) {
        dialogs.message(editNameCanceled, Buttons::Ok, Icon::None, editTitle);
        return;
    }
    const QString alias =
        askStorableText(dialogs, editAliasPrompt, editTitle, sheet.studentAlias(*s));
    if (alias.isEmpty()) {
        dialogs.message(editAliasCanceled, Buttons::Ok, Icon::None, editTitle);
        return;
    }

    // The school ID and the e-mail are asked on a sheet that keeps any, so
    // that a teacher who never gave a student one sees the questions above
    // only. Cancel there stops as Cancel at the alias does; "nc" keeps.
    StudentContacts contacts(context.document.roster, sheet);
    StudentContact contact = contacts.of(*s);
    if (!context.document.roster.isEmpty()) {
        const std::optional<QString> id = askContactText(dialogs, editIdPrompt, contact.id);
        const std::optional<QString> email =
            id ? askContactText(dialogs, editEmailPrompt, contact.email) : std::nullopt;
        if (!email) {
            dialogs.message(editAliasCanceled, Buttons::Ok, Icon::None, editTitle);
            return;
        }
        if (*id != noChange)
            contact.id = *id;
        if (*email != noChange)
            contact.email = *email;
    }

    if (name != noChange)
        sheet.setStudentName(*s, name);
    if (alias != noChange)
        sheet.setStudentAlias(*s, alias);
    contacts.set(*s, contact);
    sortStudents(context, contacts);
}

// Remove Student ------------------------------------------------------------

namespace {
const QString removeTitle = QStringLiteral("Remove Student");
const QString removeNoStudents = QStringLiteral("There are no students to remove");
const QString removeNumberPrompt =
    QStringLiteral("Please enter the student number that you wish to remove.");
const QString removeCanceled = QStringLiteral("Student removal Canceled");
} // namespace

void removeStudent(CommandContext& context)
{
    context.document.unsavedChanges = true;
    GradeSheet& sheet = context.document.sheet;
    DialogService& dialogs = context.dialogs;

    if (sheet.studentCount() == 0) {
        dialogs.message(removeNoStudents, Buttons::Ok, Icon::Critical, errorTitle);
        return;
    }
    // No confirmation: a valid number removes the student at once.
    const std::optional<int> s = askStudentNumber(context, removeNumberPrompt, removeTitle);
    if (!s) {
        dialogs.message(removeCanceled, Buttons::Ok, Icon::None, removeTitle);
        return;
    }

    // The student's school ID and e-mail leave with it.
    StudentContacts contacts(context.document.roster, sheet);
    sheet.removeStudent(*s);
    contacts.remove(*s);
    context.view.setStudentScrollMaximum(sheet.studentCount());
    sortStudents(context, contacts);
}
