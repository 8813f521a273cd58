/*
 * Decides from file stamps whether the sheet on disk is still the one this window knows, once
 * before saving and once when the window returns. `stamps` stands for the version this window
 * holds and `declined` for one the teacher turned down; only a refusal in offerReload sets the
 * latter here.
 */
#include "ChangedOnDisk.h"

#include "CommandContext.h"
#include "OpenSheet.h"

namespace {

const QString replaceQuestion =
    QStringLiteral("The grade sheet %1 was changed by another program since you opened it. "
                   "Replace it with your version?");
const QString replaceTitle = QStringLiteral("Save Gradesheet");
const QStringList replaceButtons = {QStringLiteral("&Replace"), QStringLiteral("&Save As..."),
                                    QStringLiteral("Cancel")};

const QString reloadQuestion =
    QStringLiteral("The grade sheet %1 was changed by another program since you opened it. "
                   "Open the changed version?");
const QString reloadTitle = QStringLiteral("Load File");

} // namespace

ReplaceAnswer askBeforeReplacing(CommandContext& context, const QString& path)
{
    SheetStamps& stamps = context.files.stamps;
    if (!stamps.isFor(path) || stamps.changedFiles().isEmpty())
        return ReplaceAnswer::Replace;
    // Buttons count from 0, so 2 is Cancel, and any answer other than 0 or 1 also writes nothing.
    switch (context.dialogs.ask(replaceQuestion.arg(path), replaceTitle, replaceButtons, 2, 2,
                                DialogService::Icon::Critical)) {
    case 0:
        return ReplaceAnswer::Replace;
    case 1:
        return ReplaceAnswer::SaveAs;
    default:
        return ReplaceAnswer::Cancel;
    }
}

bool offerReload(CommandContext& context)
{
    SheetFiles& files = context.files;
    const QString path = context.document.currentFile;
    if (path.isEmpty() || !files.stamps.isFor(path) || files.stamps.changedFiles().isEmpty())
        return false;
    // Silent only while the disk still matches the declined version; a further change makes
    // changedFiles() non-empty and the question comes again.
    if (files.declined.isFor(path) && files.declined.changedFiles().isEmpty())
        return false;
    // A score being typed is stored first: it is a change of this window.
    context.view.hideEntryField();
    if (context.document.unsavedChanges)
        return false;
    SheetStamps offered;
    // Taken before the question opens: a change made while it is on screen then differs from these
    // stamps and is offered later, not counted as declined.
    offered.take(path);
    if (context.dialogs.message(reloadQuestion.arg(path), DialogService::Buttons::YesNo,
                                DialogService::Icon::None, reloadTitle,
                                DialogService::Reply::Yes) != DialogService::Reply::Yes) {
        files.declined = std::move(offered);
        return false;
    }
    return reloadSheet(context);
}
