/*
 * Checks the two questions asked before closing: the plain exit confirmation and the offer to save
 * a changed sheet. Answers are queued on the scripted dialogs first, then confirmExit or
 * offerToSave runs, and the recorded dialogs and the document are compared afterwards. Both
 * functions return true when closing may go on.
 */
#include "ShutDown.h"
#include "FileCommandsFixture.h"

namespace {

using ShutDown = FileCommandsTest;

TEST_F(ShutDown, ExitAsksAndGoesOnlyOnYes)
{
    // Answers are used up in the order queued: the first call gets No and returns false, the
    // second gets Yes and returns true.
    dialogs.expectMessage(Reply::No).expectMessage(Reply::Yes);
    EXPECT_FALSE(confirmExit(context));
    EXPECT_TRUE(confirmExit(context));
    const auto& shown = dialogs.shown(0);
    EXPECT_EQ(shown.prompt, QStringLiteral("Are you sure you want to exit?"));
    EXPECT_EQ(shown.title, QStringLiteral("Exit Check"));
    EXPECT_EQ(shown.buttons, Buttons::YesNo);
    EXPECT_EQ(shown.icon, Icon::None);
}

TEST_F(ShutDown, AnUnchangedSheetClosesWithoutAQuestion)
{
    document.sheet = makeSheet(1, 1);
    EXPECT_TRUE(offerToSave(context));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ShutDown, ClosingAChangedSheetOffersToSave)
{
    const QString path = gradesFile(QStringLiteral("Math.qly"));
    struct Case
    {
        const char* intent;
        Reply answer;
        bool hasFile;      // Save writes without a dialog
        bool cancelDialog; // otherwise the save dialog is cancelled
        bool unwritable;   // the title does not fit its record
        bool mayClose;
    } cases[] = {
        {"No closes without saving", Reply::No, true, false, false, true},
        {"closed without an answer stays open", Reply::Cancel, true, false, false, false},
        {"Yes saves to the sheet's file and closes", Reply::Yes, true, false, false, true},
        {"Yes with a cancelled save dialog stays open", Reply::Yes, false, true, false, false},
        {"Yes with a save that cannot write stays open", Reply::Yes, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        Run run(*this);
        openedAndChanged(path, makeSheet(2, 1));
        // With no path and in SaveAs mode, a Yes has to go through the save dialog, which this
        // case then cancels.
        if (!c.hasFile) {
            document.currentFile.clear();
            document.saveMode = SaveMode::SaveAs;
        }
        if (c.unwritable)
            document.sheet.setTitle(QString(300, u'x'));
        const GradeSheet changed = document.sheet;

        // The queue follows the order of the dialogs: the offer first, then either the save dialog
        // or the report of the failed write.
        run.dialogs.expectMessage(c.answer);
        if (c.cancelDialog)
            run.dialogs.expectSaveFile(QString());
        if (c.unwritable)
            run.dialogs.expectMessage(Reply::Ok);
        EXPECT_EQ(offerToSave(run.context), c.mayClose);

        EXPECT_EQ(
            run.dialogs.shown(0).prompt,
            QStringLiteral("Do you want to save the grade sheet you are currently working on?"));
        EXPECT_EQ(run.dialogs.shown(0).title, QStringLiteral("Save Current Grade Sheet?"));
        EXPECT_EQ(run.dialogs.shown(0).icon, Icon::None);
        EXPECT_EQ(document.sheet, changed);
        // No lets the sheet close but must leave the file different from the changed sheet, so
        // mayClose alone does not mean saved.
        const bool saved = c.answer == Reply::Yes && c.mayClose;
        EXPECT_EQ(readSheet(path) == changed, saved);
        if (!c.mayClose) {
            EXPECT_TRUE(document.unsavedChanges);
        }
    }
}

} // namespace
