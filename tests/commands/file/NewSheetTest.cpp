/*
 * Checks what newSheet asks and what it returns. It first asks whether to start a new sheet, and
 * after a Yes it asks about saving only if the document has unsaved changes. The result tells the
 * caller to reload or to stay; the sheet itself is left in place either way. Replies are queued in
 * the order in which the questions come.
 */
#include "NewSheet.h"
#include "FileCommandsFixture.h"

namespace {

using NewSheet = FileCommandsTest;

const QString newQuestion = QStringLiteral("Are you sure you want to create a new grade sheet?");
const QString saveQuestion =
    QStringLiteral("Do you want to save the grade sheet you are currently working on?");

TEST_F(NewSheet, AnsweringNoKeepsEverything)
{
    openedAndChanged(gradesFile(QStringLiteral("Math.qly")), makeSheet(2, 2));
    // A copy taken before the command, so that any change to the sheet shows in the comparison
    // below.
    const GradeSheet before = document.sheet;

    dialogs.expectMessage(Reply::No);
    EXPECT_EQ(newSheet(context), NewSheetOutcome::Stay);
    EXPECT_EQ(dialogs.shown(0).prompt, newQuestion);
    EXPECT_EQ(dialogs.shown(0).title, QStringLiteral("Make New Grading Sheet"));
    EXPECT_EQ(dialogs.shown(0).buttons, Buttons::YesNo);
    EXPECT_EQ(document.sheet, before);
    EXPECT_TRUE(document.unsavedChanges);
}

TEST_F(NewSheet, AnUnchangedSheetReloadsAfterOneQuestion)
{
    // The sheet is set directly and unsavedChanges is left alone, so the save question is skipped
    // and one reply is enough.
    document.sheet = makeSheet(2, 2);
    dialogs.expectMessage(Reply::Yes);
    EXPECT_EQ(newSheet(context), NewSheetOutcome::Reload);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(NewSheet, AChangedSheetIsOfferedForSaving)
{
    const QString path = gradesFile(QStringLiteral("Math.qly"));
    struct Case
    {
        const char* intent;
        Reply save;
        bool dialogCancelled; // the sheet has no file, so Save asks for one
        NewSheetOutcome outcome;
        bool stillChanged;
    } cases[] = {
        {"No discards the changes", Reply::No, false, NewSheetOutcome::Reload, false},
        {"closed without an answer keeps the sheet", Reply::Cancel, false, NewSheetOutcome::Stay,
         true},
        {"Yes saves, then reloads", Reply::Yes, false, NewSheetOutcome::Reload, false},
        {"Yes and a cancelled save dialog keeps the sheet", Reply::Yes, true, NewSheetOutcome::Stay,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        Run run(*this);
        // The case that saves can tie the document to Math.qly. Starting from an empty document
        // makes the last case ask for a file name again, which its cancelled dialog depends on.
        document = {};
        document.sheet = makeSheet(2, 2);
        document.unsavedChanges = true;

        run.dialogs.expectMessage(Reply::Yes).expectMessage(c.save);
        // The file dialog is scripted only after a Yes, as No and Cancel end before any file is
        // chosen. An empty name stands for a cancelled dialog.
        if (c.save == Reply::Yes)
            run.dialogs.expectSaveFile(c.dialogCancelled ? QString() : path);
        EXPECT_EQ(newSheet(run.context), c.outcome);

        EXPECT_EQ(run.dialogs.shown(1).prompt, saveQuestion);
        EXPECT_EQ(run.dialogs.shown(1).title, QStringLiteral("Save Current Grade Sheet?"));
        EXPECT_EQ(run.dialogs.shown(1).buttons, Buttons::YesNo);
        EXPECT_EQ(document.unsavedChanges, c.stillChanged);
        EXPECT_EQ(document.sheet.studentCount(), 2); // the reload empties it, not New
        if (c.save == Reply::Yes && !c.dialogCancelled) {
            // The file is read back only when a save went through; the other cases choose no file
            // to write.
            EXPECT_EQ(readSheet(path), document.sheet);
        }
    }
}

TEST_F(NewSheet, ASaveThatCannotWriteKeepsTheSheet)
{
    openedAndChanged(gradesFile(QStringLiteral("Math.qly")), makeSheet(1, 1));
    document.sheet.setTitle(QString(300, u'x')); // does not fit its record

    // The three replies answer the new-sheet question, the save question and the report of the
    // failed write. The failure turns the Yes into Stay, so the changes are not lost to a reload.
    dialogs.expectMessage(Reply::Yes).expectMessage(Reply::Yes).expectMessage(Reply::Ok);
    EXPECT_EQ(newSheet(context), NewSheetOutcome::Stay);
    EXPECT_TRUE(document.unsavedChanges);
}

} // namespace
