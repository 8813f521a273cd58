#include "SaveSheet.h"

#include "CommandContext.h"
#include "RecentFiles.h"
#include "SaveFileName.h"
#include "SheetFile.h"
#include "SheetFileDialogs.h"
#include "SheetRecovery.h"

namespace {
const QString dialogTitle = QStringLiteral("Save Gradesheet");
// Added to a name typed without it, so that Open's filter shows the file.
const QString sheetSuffix = QStringLiteral(".qly");
} // namespace

bool saveSheet(CommandContext& context)
{
    SheetDocument& document = context.document;
    context.view.hideEntryField();

    const QString previousFile = document.currentFile;
    if (document.saveMode == SaveMode::SaveAs)
        document.currentFile.clear();

    QString path = document.currentFile;
    if (path.isEmpty()) {
        path = askSaveFileName(context.dialogs, dialogTitle, SheetFileDialogs::filter,
                               SheetFileDialogs::folder(context), sheetSuffix);
        if (path.isEmpty())
            return false;
    }

    // Write first: only a sheet that is on disk takes the new path, the
    // caption and a place in the recent-file list.
    QString error;
    if (!writeSheetFile(path, context.document.sheet, &error)) {
        document.currentFile = previousFile;
        context.dialogs.message(QStringLiteral("The grade sheet could not be saved as %1:\n%2\n\n"
                                               "Your changes are not saved yet.")
                                    .arg(path, error),
                                DialogService::Buttons::Ok, DialogService::Icon::Critical,
                                dialogTitle);
        return false;
    }

    document.currentFile = path;
    document.fileTitle = fileTitleOf(path);
    rememberCurrentFile(context);
    context.view.setCaption(document.fileTitle);
    document.saveMode = SaveMode::Save;
    document.unsavedChanges = false;
    // The changes are in the file now: their recovery file goes.
    context.recovery.sheetOnDisk(path);
    return true;
}

bool saveSheetAs(CommandContext& context)
{
    context.document.saveMode = SaveMode::SaveAs;
    return saveSheet(context);
}
