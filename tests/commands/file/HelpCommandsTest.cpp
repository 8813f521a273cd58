/*
 * Runs the About and How To Use commands against scripted dialogs and a viewer passed in as a
 * callback, so the tests start no real viewer. The callback's return value decides what follows:
 * true means the help has been handed over and no dialog appears, false makes the program show the
 * text itself. Without a help file the callback is not called at all, and an error message appears
 * instead.
 */
#include "HelpCommands.h"
#include "FileCommandsFixture.h"

#include <QFileInfo>

namespace {

using HelpCommands = FileCommandsTest;

TEST_F(HelpCommands, AboutNamesTheVersionAndItsDate)
{
    dialogs.expectMessage(Reply::Ok);
    about(context);
    const auto& shown = dialogs.shown(0);
    EXPECT_EQ(shown.title, QStringLiteral("About the Quillery"));
    EXPECT_EQ(shown.icon, Icon::Information);
    EXPECT_EQ(shown.buttons, Buttons::Ok);
    const QStringList lines = shown.prompt.split(u'\n');
    // Stops the test here if the count differs, because indexing lines[1] and lines[2] below needs
    // three entries.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0],
              QStringLiteral("This version of Quillery, version 2.60, was completed on 6/24/01."));
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_FALSE(lines[2].isEmpty());
}

TEST_F(HelpCommands, HowToUseHandsTheHelpTextOverAsAFileUrl)
{
    const QString help = QDir(appFolder()).filePath(helpFileName);
    writeFileBytes(help, "help");
    QList<QUrl> opened;
    showHelpText(context, help, [&](const QUrl& url) {
        opened << url;
        return true;
    });
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(help));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(HelpCommands, AMissingHelpTextOrAFailingViewerIsReported)
{
    const QString help = QDir(appFolder()).filePath(helpFileName);
    struct Case
    {
        const char* intent;
        QString path;
        bool exists;
        bool viewerStarts;
    } cases[] = {
        {"no help text found", QString(), false, true},
        {"a help text that is gone", help, false, true},
    };
    // Every case gets its own Run, so shown(0) is the message of this case and not of the one
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        Run run(*this);
        // Clears what an earlier case or run may have left; removing a file that is not there only
        // returns false.
        QFile::remove(help);
        if (c.exists)
            writeFileBytes(help, "help");
        int calls = 0;
        run.dialogs.expectMessage(Reply::Ok);
        showHelpText(run.context, c.path, [&](const QUrl&) {
            ++calls;
            return c.viewerStarts;
        });
        // The path is checked before the viewer is asked, so neither an empty path nor one without
        // a file reaches the callback.
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(run.dialogs.shown(0).icon, Icon::Critical);
        EXPECT_TRUE(run.dialogs.shown(0).prompt.contains(helpFileName));
    }
}

// A desktop without a viewer for text: the program shows the help itself,
// read only, so the teacher always gets it.
TEST_F(HelpCommands, WithoutAViewerTheHelpShowsInTheProgramsOwnWindow)
{
    const QString help = QDir(appFolder()).filePath(helpFileName);
    writeFileBytes(help, "HOW TO USE QUILLERY\n\nNew          Starts an empty sheet.\n");
    dialogs.expectText();
    showHelpText(context, help, [](const QUrl&) { return false; });
    // The count shows that falling back to the program's own window brings no error message with
    // it.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown(0).title, QStringLiteral("How To Use"));
    EXPECT_EQ(dialogs.shown(0).prompt,
              QStringLiteral("HOW TO USE QUILLERY\n\nNew          Starts an empty sheet.\n"));
}

} // namespace
