#include "SaveFileName.h"

#include "FileBytes.h"
#include "QtPrinters.h"
#include "ScriptedDialogService.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Reply = DialogService::Reply;

const QString title = QStringLiteral("Save Gradesheet");
const QString filter = QStringLiteral("Gradesheet|*.qly");
const QString suffix = QStringLiteral(".qly");

} // namespace

// The suffix is added to a name that does not end in it; a name that the
// suffix turns into a file already there is replaced only when the teacher
// says so (No, or the question closed, shows the dialog again).
TEST(SaveFileName, AddsTheSuffixAndAsksBeforeReplacingTheFileItNames)
{
    QTemporaryDir folder;
    writeFileBytes(folder.filePath("Math.qly"), "old");
    const QString offered = folder.path() + u'/';
    const QString typed = folder.filePath("Math");
    const QString meant = folder.filePath("Math.qly");
    const QString replace = QStringLiteral("Math.qly already exists.\nDo you want to replace it?");
    const struct
    {
        const char* intent;
        std::vector<Reply> answers; // to the replace question, in turn
        bool lastDialogCancelled;
        QString result;
    } cases[] = {
        {"Yes replaces", {Reply::Yes}, false, meant},
        {"No asks for another name", {Reply::No}, true, QString()},
        {"closed asks again, then Yes", {Reply::Cancel, Reply::Yes}, false, meant},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        ScriptedDialogService dialogs;
        for (const Reply answer : c.answers)
            dialogs.expectSaveFile(typed).expectMessage(answer);
        if (c.lastDialogCancelled)
            dialogs.expectSaveFile(QString());
        EXPECT_EQ(askSaveFileName(dialogs, title, filter, offered, suffix), c.result);
        EXPECT_EQ(dialogs.shown(0).folder, offered);
        EXPECT_EQ(dialogs.shown(1).prompt, replace);
        EXPECT_EQ(dialogs.shown(1).title, title);
        EXPECT_EQ(dialogs.shown(1).buttons, DialogService::Buttons::YesNo);
        EXPECT_EQ(dialogs.shown(1).defaultButton, Reply::No);
        if (dialogs.shown().size() > 2) {
            EXPECT_EQ(dialogs.shown(2).folder, meant); // offered again under its name
        }
        EXPECT_EQ(fileBytes(meant), "old"); // the caller writes, not the question
    }

    // A name that ends in the suffix, or one that names no file, is taken as
    // it stands: the dialog asked before replacing what the teacher typed.
    for (const QString& name : {folder.filePath("Math.QLY"), folder.filePath("Art")}) {
        ScriptedDialogService dialogs;
        dialogs.expectSaveFile(name);
        const QString expected = name.endsWith(suffix, Qt::CaseInsensitive) ? name : name + suffix;
        EXPECT_EQ(askSaveFileName(dialogs, title, filter, offered, suffix), expected);
    }
}
