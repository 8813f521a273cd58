#include "OpenSheet.h"

#include "CommandContext.h"
#include "RecentFiles.h"
#include "RecoveryQuestion.h"
#include "SheetFile.h"
#include "SheetFileDialogs.h"
#include "SheetRecovery.h"

namespace {
const QString discardQuestion =
    QStringLiteral("Are you sure you want to load a new grade sheet without saving this one?");
const QString discardTitle = QStringLiteral("Load File");
const QString cancelledMessage = QStringLiteral("Load File Canceled");
const QString cancelledTitle = QStringLiteral("Cancelation");
const QString dialogTitle = QStringLiteral("Open Gradesheet");
} // namespace

bool openSheet(CommandContext& context, const QString& path)
{
    SheetDocument& document = context.document;
    DialogService& dialogs = context.dialogs;
    context.view.hideEntryField();

    if (document.unsavedChanges &&
        dialogs.message(discardQuestion, DialogService::Buttons::YesNo, DialogService::Icon::None,
                        discardTitle) != DialogService::Reply::Yes) {
        dialogs.message(cancelledMessage, DialogService::Buttons::Ok, DialogService::Icon::Critical,
                        cancelledTitle);
        return false;
    }

    const QString previousFile = document.currentFile;
    QString chosen;
    if (!path.isEmpty()) {
        chosen = SheetFileDialogs::resolveSheetPath(context, path);
    } else {
        // The sheet loses its file path when the dialog is cancelled, so the
        // next Save asks for a name.
        document.currentFile.clear();
        chosen = dialogs.openFile(dialogTitle, SheetFileDialogs::filter,
                                  SheetFileDialogs::folder(context));
        if (chosen.isEmpty())
            return false;
    }

    // Changes to this sheet that a window ended without saving are offered
    // first; recovered, they take the place of the file's content.
    std::optional<LeftRecovery> recovered = askAboutWaitingRecovery(context, chosen);

    // Read before anything changes, so that a bad file leaves the sheet, its
    // path, the caption and the recent-file list as they were.
    GradeSheet sheet;
    QString error;
    if (!recovered && !readSheetFile(chosen, sheet, &error)) {
        document.currentFile = previousFile;
        dialogs.message(
            QStringLiteral("The grade sheet %1 could not be opened:\n%2").arg(chosen, error),
            DialogService::Buttons::Ok, DialogService::Icon::Critical, discardTitle);
        return false;
    }

    document.currentFile = chosen;
    document.fileTitle = fileTitleOf(chosen);
    rememberCurrentFile(context);

    if (recovered) {
        recovered->data->document.currentFile = chosen;
        recovered->data->document.fileTitle = document.fileTitle;
        putRecoveredDocument(context, std::move(*recovered));
        return true;
    }
    document.sheet = std::move(sheet);
    context.view.setAssignmentScrollMaximum(document.sheet.assignmentCount());
    context.view.setStudentScrollMaximum(document.sheet.studentCount());
    context.view.setCaption(document.fileTitle);
    document.saveMode = SaveMode::Save;
    document.unsavedChanges = false;
    // The changes of the sheet it replaced were let go at the question.
    context.recovery.sheetOnDisk(chosen);
    context.view.resetHeadingToggles();
    context.view.refreshSheet();
    return true;
}

bool openRecentFile(CommandContext& context, int index)
{
    const QString text = context.settings.recentFiles.at(index);
    if (text.isEmpty())
        return false;
    return openSheet(context, text);
}
