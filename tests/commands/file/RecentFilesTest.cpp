#include "RecentFiles.h"
#include "FileCommandsFixture.h"
#include "SettingsFiles.h"

namespace {

RecentFileList listOf(std::initializer_list<const char*> texts)
{
    RecentFileList list;
    int i = 0;
    for (const char* text : texts)
        list[i++] = QString::fromUtf8(text);
    return list;
}

struct AddCase
{
    const char* intent;
    RecentFileList before;
    const char* added;
    RecentFileList after;
};

TEST(RecentFileList, AddingMovesThePathToTheTopWithoutListingItTwice)
{
    const AddCase cases[] = {
        {"a listed path moves up", listOf({"A", "B", "C"}), "B", listOf({"B", "A", "C"})},
        {"a new path goes on top", listOf({"B", "A", "C"}), "D", listOf({"D", "B", "A", "C"})},
        {"the top entry stays", listOf({"A", "B", "C"}), "A", listOf({"A", "B", "C"})},
        {"an empty list", listOf({}), "A", listOf({"A"})},
        {"a tenth path drops entry 9", listOf({"1", "2", "3", "4", "5", "6", "7", "8", "9"}), "10",
         listOf({"10", "1", "2", "3", "4", "5", "6", "7", "8"})},
        {"entry 9 moves up", listOf({"1", "2", "3", "4", "5", "6", "7", "8", "9"}), "9",
         listOf({"9", "1", "2", "3", "4", "5", "6", "7", "8"})},
        {"letter case counts", listOf({"a.qly", "B"}), "A.qly", listOf({"A.qly", "a.qly", "B"})},
        {"a bare name is not its full path", listOf({"Math.qly", "/g/B.qly"}), "/g/Math.qly",
         listOf({"/g/Math.qly", "Math.qly", "/g/B.qly"})},
    };
    for (const AddCase& c : cases) {
        RecentFileList list = c.before;
        addRecentFile(list, QString::fromUtf8(c.added));
        EXPECT_EQ(list, c.after) << c.intent;
    }
}

TEST(RecentFileList, StartUpCutsEntryOneOnlyWhenItLiesInGrades)
{
    const QString grades = QStringLiteral("/home/t/Grades");
    const struct
    {
        const char* intent;
        RecentFileList before;
        RecentFileList after;
    } cases[] = {
        {"in Grades: bare name", listOf({"/home/t/Grades/Math.qly", "/home/t/Grades/Art.qly"}),
         listOf({"Math.qly", "/home/t/Grades/Art.qly"})},
        {"in Grades, spelled loosely", listOf({"/home/t/./Grades//Math.qly"}),
         listOf({"Math.qly"})},
        {"elsewhere: whole path", listOf({"/home/t/Desktop/Math.qly"}),
         listOf({"/home/t/Desktop/Math.qly"})},
        {"below Grades: whole path", listOf({"/home/t/Grades/2026/Math.qly"}),
         listOf({"/home/t/Grades/2026/Math.qly"})},
        {"a folder named like Grades", listOf({"/home/t/Grades2/Math.qly"}),
         listOf({"/home/t/Grades2/Math.qly"})},
        {"already bare", listOf({"Math.qly"}), listOf({"Math.qly"})},
        {"empty", listOf({}), listOf({})},
    };
    for (const auto& c : cases) {
        RecentFileList list = c.before;
        cutFirstRecentFile(list, grades);
        EXPECT_EQ(list, c.after) << c.intent;
    }
}

using RememberCurrentFile = FileCommandsTest;

TEST_F(RememberCurrentFile, ShowsTheListAndRewritesLsQly)
{
    settings.recentFiles = listOf({"/a/A.qly", "/a/B.qly"});
    document.currentFile = QStringLiteral("/a/C.qly");
    rememberCurrentFile(context);

    const RecentFileList expected = listOf({"/a/C.qly", "/a/A.qly", "/a/B.qly"});
    EXPECT_EQ(settings.recentFiles, expected);
    ASSERT_TRUE(view.recentFiles());
    EXPECT_EQ(*view.recentFiles(), expected);
    EXPECT_EQ(readSettings(appFolder()).recentFiles, expected);
}

TEST_F(RememberCurrentFile, AListThatCannotBeWrittenIsReported)
{
    // LS.qly is a folder here, so it cannot be replaced.
    ASSERT_TRUE(QDir(appFolder()).mkdir(SettingsFiles::recentFiles));
    document.currentFile = QStringLiteral("/a/C.qly");
    dialogs.expectMessage(Reply::Ok);
    rememberCurrentFile(context);

    EXPECT_EQ(settings.recentFiles[0], QStringLiteral("/a/C.qly"));
    EXPECT_TRUE(dialogs.shown(0).prompt.contains(QStringLiteral("LS.qly")));
    EXPECT_EQ(dialogs.shown(0).icon, Icon::Critical);
}

} // namespace
