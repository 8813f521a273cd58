/*
 * Asks the questions that come before a new sheet and leaves the sheet's contents alone, returning
 * only what the window should do.
 */
#include "NewSheet.h"

#include "CommandContext.h"
#include "SaveSheet.h"
#include "ShutDown.h"

namespace {
const QString newQuestion = QStringLiteral("Are you sure you want to create a new grade sheet?");
const QString newTitle = QStringLiteral("Make New Grading Sheet");
} // namespace

NewSheetOutcome newSheet(CommandContext& context)
{
    context.view.hideEntryField();
    if (context.dialogs.message(newQuestion, DialogService::Buttons::YesNo,
                                DialogService::Icon::None, newTitle) != DialogService::Reply::Yes)
        return NewSheetOutcome::Stay;

    if (!offerToSave(context))
        return NewSheetOutcome::Stay;

    // saveSheet clears this mark only on success, so changes let go unsaved would still carry it.
    context.document.unsavedChanges = false;
    return NewSheetOutcome::Reload;
}
