/*
 * Replaces the students of the open sheet with those of another sheet file, contact details
 * included. The warning, the file dialog and the reading of the chosen sheet all come before the
 * students are replaced, so a stop at any of them leaves the present students and roster in place.
 * An unreadable roster does not stop the copy; it is reported at the end.
 */
#include "CopyStudents.h"

#include "CommandContext.h"
#include "RosterFile.h"
#include "SheetFile.h"
#include "SheetFileDialogs.h"

namespace {
const QString warning = QStringLiteral("WARNING: This will delete all students and grades "
                                       "currently on this grade sheet!  Continue?");
const QString warningTitle = QStringLiteral("Warning!");
const QString cancelledMessage = QStringLiteral("Copy Students Cancelled");
const QString dialogTitle = QStringLiteral("Copy Students From...");
const QString rosterNotCopied =
    QStringLiteral("The students were copied without their school IDs and e-mails: the roster "
                   "%1 could not be read: %2");
} // namespace

void copyStudents(CommandContext& context)
{
    SheetDocument& document = context.document;
    context.view.hideEntryField();
    // Set before the warning, so a cancelled or failed copy leaves the sheet marked as changed
    // too.
    document.unsavedChanges = true;

    if (context.dialogs.message(warning, DialogService::Buttons::YesNo, DialogService::Icon::None,
                                warningTitle) != DialogService::Reply::Yes) {
        context.dialogs.message(cancelledMessage);
        return;
    }

    const QString ownFile = document.currentFile;
    // The document has no file name while the dialog's folder is worked out and the dialog is
    // open.
    document.currentFile.clear();
    const QString chosen = context.dialogs.openFile(dialogTitle, SheetFileDialogs::filter,
                                                    SheetFileDialogs::folder(context));
    // Put back before the test for a cancelled dialog, so that every way out keeps the sheet's own
    // file name.
    document.currentFile = ownFile;
    if (chosen.isEmpty())
        return;

    // Read into a separate sheet, so a failed read cannot leave the open one half replaced.
    GradeSheet source;
    QString error;
    if (!readSheetFile(chosen, source, &error)) {
        context.dialogs.message(
            QStringLiteral("The students could not be copied from %1:\n%2").arg(chosen, error),
            DialogService::Buttons::Ok, DialogService::Icon::Critical, dialogTitle);
        return;
    }

    // The students bring their school IDs and e-mails along; this sheet's
    // own leave with its students. They are saved with this sheet.
    Roster sourceRoster;
    QString rosterError;
    const QString rosterPath = rosterFilePath(chosen);
    // Only Refused leads to a message; any other state goes on with what sourceRoster then holds.
    const bool rosterRefused =
        readRosterFile(rosterPath, sourceRoster, &rosterError) == RosterFileState::Refused;
    // Must come before the roster is built, because forStudents works from the sheet with its new
    // students. `source` is needed once more there, to look up the contacts.
    document.sheet.takeStudentsFrom(source);
    document.roster = Roster::forStudents(document.sheet, sourceRoster.contacts(source), {});
    // The scroll range follows the new number of students before the sheet is drawn again.
    context.view.setStudentScrollMaximum(document.sheet.studentCount());
    context.view.refreshSheet();
    if (rosterRefused)
        context.dialogs.message(rosterNotCopied.arg(rosterPath, rosterError),
                                DialogService::Buttons::Ok, DialogService::Icon::Critical,
                                dialogTitle);
}
