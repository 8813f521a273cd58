#include "SaveSheet.h"

#include "ChangedOnDisk.h"
#include "CommandContext.h"
#include "RecentFiles.h"
#include "SaveFileName.h"
#include "SheetFile.h"
#include "SheetFileDialogs.h"
#include "SheetRecovery.h"
#include "SheetSideFiles.h"

namespace {
const QString dialogTitle = QStringLiteral("Save Gradesheet");
// Added to a name typed without it, so that Open's filter shows the file.
const QString sheetSuffix = QStringLiteral(".qly");

// After the sheet's files are written: they are this window's version, and
// the sheet is this window's to lock (when no other window holds it).
void rememberSavedFiles(SheetFiles& files, const QString& path)
{
    files.stamps.take(path);
    files.declined.clear();
    files.readOnly = false;
    if (!files.lock.holds(path)) {
        SheetLock lock;
        lock.take(path);
        files.lock = std::move(lock);
    }
}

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

    switch (askBeforeReplacing(context, path)) {
    case ReplaceAnswer::Replace:
        break;
    case ReplaceAnswer::SaveAs: {
        // A Save As that is not carried through leaves everything as it was.
        const SaveMode mode = document.saveMode;
        if (saveSheetAs(context))
            return true;
        document.currentFile = previousFile;
        document.saveMode = mode;
        return false;
    }
    case ReplaceAnswer::Cancel:
        document.currentFile = previousFile;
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

    // The side files follow the sheet; while one is not saved, the changes
    // are not all on disk. What is on disk now is this window's own either
    // way, so the next Save does not take it for another program's change.
    const QStringList unsaved = saveSideFiles(path, document);
    rememberSavedFiles(context.files, path);
    if (!unsaved.isEmpty()) {
        context.dialogs.message(
            QStringLiteral("The grade sheet was saved as %1, but:\n%2\n\nYour changes are not "
                           "all saved yet.")
                .arg(path, unsaved.join(u'\n')),
            DialogService::Buttons::Ok, DialogService::Icon::Critical, dialogTitle);
        return false;
    }
    document.unsavedChanges = false;
    // The changes are in the file now: their recovery file goes.
    context.recovery.discard();
    return true;
}

bool saveSheetAs(CommandContext& context)
{
    context.document.saveMode = SaveMode::SaveAs;
    return saveSheet(context);
}
