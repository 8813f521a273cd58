#include "OpenSheet.h"

#include "CommandContext.h"
#include "RecentFiles.h"
#include "RecoveryQuestion.h"
#include "SheetFile.h"
#include "SheetFileDialogs.h"
#include "SheetRecovery.h"
#include "SheetSideFiles.h"

#include <optional>

namespace {
const QString discardQuestion =
    QStringLiteral("Are you sure you want to load a new grade sheet without saving this one?");
const QString discardTitle = QStringLiteral("Load File");
const QString cancelledMessage = QStringLiteral("Load File Canceled");
const QString cancelledTitle = QStringLiteral("Cancelation");
const QString dialogTitle = QStringLiteral("Open Gradesheet");

const QString inUseQuestion =
    QStringLiteral("The grade sheet %1 is open in another window (%2, process %3 on %4).\n\n"
                   "Open it read-only here (Save then asks for a new name), or open it anyway?");
const QString inUseTitle = QStringLiteral("Grade Sheet In Use");
const QStringList inUseButtons = {QStringLiteral("Open &Read-Only"), QStringLiteral("Open &Anyway"),
                                  QStringLiteral("Cancel")};
enum InUseButton { OpenReadOnly, OpenAnyway, CancelOpen };

const QString readOnlyCaption = QStringLiteral("%1 (read-only)");

// A sheet file as it was read, with the stamps of its files taken before
// it was read: a change made while it is read shows as a change at the next
// check, never the other way round.
struct ReadSheet
{
    GradeSheet sheet;
    SheetStamps stamps;
};

std::optional<ReadSheet> readForOpen(CommandContext& context, const QString& path)
{
    ReadSheet read;
    read.stamps.take(path);
    QString error;
    if (!readSheetFile(path, read.sheet, &error)) {
        context.dialogs.message(
            QStringLiteral("The grade sheet %1 could not be opened:\n%2").arg(path, error),
            DialogService::Buttons::Ok, DialogService::Icon::Critical, discardTitle);
        return std::nullopt;
    }
    return read;
}

// How the sheet at `path` is opened here: with its lock, read-only or
// without the lock when another window holds it, or not at all.
enum class Claim { Locked, ReadOnly, Anyway, Cancelled };

Claim claimSheet(CommandContext& context, const QString& path, SheetLock& lock)
{
    if (context.files.lock.holds(path))
        return Claim::Locked;
    SheetLock::Holder holder;
    switch (lock.take(path, &holder)) {
    case SheetLock::Outcome::Taken:
        return Claim::Locked;
    case SheetLock::Outcome::Unavailable:
        // A folder where no lock can be made (read-only media): the sheet
        // opens as it always did.
        return Claim::Anyway;
    case SheetLock::Outcome::HeldElsewhere:
        break;
    }
    const int answer = context.dialogs.ask(
        inUseQuestion.arg(path, holder.program, QString::number(holder.processId), holder.host),
        inUseTitle, inUseButtons, OpenReadOnly, CancelOpen, DialogService::Icon::Information);
    switch (answer) {
    case OpenReadOnly:
        return Claim::ReadOnly;
    case OpenAnyway:
        return Claim::Anyway;
    default:
        return Claim::Cancelled;
    }
}

// The sheet read from `path` becomes the open sheet: its file, caption and
// place in the recent-file list, its side files, a fresh display and the
// stamps of its files.
void adopt(CommandContext& context, const QString& path, ReadSheet read, bool readOnly)
{
    SheetDocument& document = context.document;
    document.currentFile = path;
    document.fileTitle = fileTitleOf(path);
    rememberCurrentFile(context);

    document.sheet = std::move(read.sheet);
    const QStringList unreadSideFiles = readSideFiles(path, document);
    context.view.setAssignmentScrollMaximum(document.sheet.assignmentCount());
    context.view.setStudentScrollMaximum(document.sheet.studentCount());
    context.view.setCaption(readOnly ? readOnlyCaption.arg(document.fileTitle)
                                     : document.fileTitle);
    // A sheet opened read-only is saved under a new name.
    document.saveMode = readOnly ? SaveMode::SaveAs : SaveMode::Save;
    document.unsavedChanges = false;
    context.files.stamps = std::move(read.stamps);
    context.files.declined.clear();
    context.files.readOnly = readOnly;
    // The changes of the sheet it replaced were let go at the question.
    context.recovery.discard();
    context.view.resetHeadingToggles();
    context.view.refreshSheet();
    // The sheet is shown first, then what of it could not be read.
    for (const QString& message : unreadSideFiles)
        context.dialogs.message(message, DialogService::Buttons::Ok, DialogService::Icon::Critical,
                                discardTitle);
}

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
    // first; recovered, they take the place of the file's content, which is
    // then not read.
    std::optional<LeftRecovery> recovered = askAboutWaitingRecovery(context, chosen);

    // Read before anything changes, so that a bad file, or a sheet open in
    // another window and not taken, leaves the sheet, its path, the caption
    // and the recent-file list as they were (and a recovery file waiting).
    std::optional<ReadSheet> read =
        recovered ? std::optional<ReadSheet>(ReadSheet{}) : readForOpen(context, chosen);
    SheetLock lock;
    const Claim claim = read ? claimSheet(context, chosen, lock) : Claim::Cancelled;
    if (claim == Claim::Cancelled) {
        document.currentFile = previousFile;
        return false;
    }

    if (!context.files.lock.holds(chosen))
        context.files.lock = std::move(lock); // the previous sheet's lock goes

    if (recovered) {
        recovered->data->document.currentFile = chosen;
        recovered->data->document.fileTitle = fileTitleOf(chosen);
        if (claim == Claim::ReadOnly)
            recovered->data->document.saveMode = SaveMode::SaveAs;
        context.files.declined.clear();
        context.files.readOnly = claim == Claim::ReadOnly;
        putRecoveredDocument(context, std::move(*recovered));
        if (claim == Claim::ReadOnly)
            context.view.setCaption(readOnlyCaption.arg(document.fileTitle));
        rememberCurrentFile(context);
        return true;
    }
    adopt(context, chosen, std::move(*read), claim == Claim::ReadOnly);
    return true;
}

bool reloadSheet(CommandContext& context)
{
    const QString path = context.document.currentFile;
    std::optional<ReadSheet> read = readForOpen(context, path);
    if (!read)
        return false;
    adopt(context, path, std::move(*read), context.files.readOnly);
    return true;
}

bool openRecentFile(CommandContext& context, int index)
{
    const QString text = context.settings.recentFiles.at(index);
    if (text.isEmpty())
        return false;
    return openSheet(context, text);
}
