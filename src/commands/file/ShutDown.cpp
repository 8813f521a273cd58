#include "ShutDown.h"

#include "CommandContext.h"
#include "SaveSheet.h"
#include "SheetRecovery.h"

namespace {
const QString saveQuestion =
    QStringLiteral("Do you want to save the grade sheet you are currently working on?");
const QString saveTitle = QStringLiteral("Save Current Grade Sheet?");
const QString exitQuestion = QStringLiteral("Are you sure you want to exit?");
const QString exitTitle = QStringLiteral("Exit Check");
} // namespace

bool offerToSave(CommandContext& context)
{
    context.view.hideEntryField();
    if (!context.document.unsavedChanges)
        return true;
    switch (context.dialogs.message(saveQuestion, DialogService::Buttons::YesNo,
                                    DialogService::Icon::None, saveTitle)) {
    case DialogService::Reply::Yes:
        return saveSheet(context);
    case DialogService::Reply::No:
        // The teacher lets the changes go, and their recovery file with them.
        context.recovery.discard();
        return true;
    default:
        // Closed without an answer (Escape, the close button): the teacher
        // goes back to the sheet, and nothing is lost.
        return false;
    }
}

bool confirmExit(CommandContext& context)
{
    return context.dialogs.message(exitQuestion, DialogService::Buttons::YesNo,
                                   DialogService::Icon::None,
                                   exitTitle) == DialogService::Reply::Yes;
}
