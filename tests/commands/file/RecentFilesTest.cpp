/*
 * Checks the rules of the recent-file list: how a file is added, when two spellings count as one
 * file, and how the first entry is shortened at start-up. The first tests change a plain list
 * against a given grades folder, and the last ones go through rememberCurrentFile, which also
 * updates the view and the saved settings. A bare name in the list stands for a file in the grades
 * folder, and comparisons depend on that.
 */
#include "RecentFiles.h"
#include "FileCommandsFixture.h"
#include "SettingsFiles.h"

#include <QTemporaryDir>

namespace {

// Fills the list from the top and leaves the remaining places empty. The caller must pass no more
// texts than the list has places, which is nine.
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

TEST(RecentFileList, AddingMovesTheFileToTheTopWithoutListingItTwice)
{
    const QString grades = QStringLiteral("/g");
    // Duplicates are found by full path, and the first copy stays. With /g as the grades folder,
    // adding /a/A to /a/B, /g/A, A, /a/B, /a/C drops the bare A, which means /g/A, and the second
    // /a/B. That leaves /a/A, /a/B, /g/A, /a/C. Most of these paths need not exist, so their
    // spelling decides.
    const AddCase cases[] = {
        {"a listed path moves up", listOf({"/a/A", "/a/B", "/a/C"}), "/a/B",
         listOf({"/a/B", "/a/A", "/a/C"})},
        {"a new path goes on top", listOf({"/a/B", "/a/A", "/a/C"}), "/a/D",
         listOf({"/a/D", "/a/B", "/a/A", "/a/C"})},
        {"the top entry stays", listOf({"/a/A", "/a/B", "/a/C"}), "/a/A",
         listOf({"/a/A", "/a/B", "/a/C"})},
        {"an empty list", listOf({}), "/a/A", listOf({"/a/A"})},
        {"a tenth path drops entry 9", listOf({"1", "2", "3", "4", "5", "6", "7", "8", "9"}), "10",
         listOf({"10", "1", "2", "3", "4", "5", "6", "7", "8"})},
        {"entry 9 moves up", listOf({"1", "2", "3", "4", "5", "6", "7", "8", "9"}), "9",
         listOf({"9", "1", "2", "3", "4", "5", "6", "7", "8"})},
        {"letter case counts", listOf({"/a/a.qly", "/a/B"}), "/a/A.qly",
         listOf({"/a/A.qly", "/a/a.qly", "/a/B"})},
        {"a bare name of Grades is its full path, and keeps its bare name",
         listOf({"Math.qly", "/g/B.qly"}), "/g/Math.qly", listOf({"Math.qly", "/g/B.qly"})},
        {"a path spelled another way is the same file", listOf({"/a/B.qly", "/a/x/../A.qly"}),
         "/a//A.qly", listOf({"/a//A.qly", "/a/B.qly"})},
        {"a bare name elsewhere than Grades is another file", listOf({"Math.qly"}), "/a/Math.qly",
         listOf({"/a/Math.qly", "Math.qly"})},
        {"the copies an older list holds go", listOf({"/a/B", "/g/A", "A", "/a/B", "/a/C"}), "/a/A",
         listOf({"/a/A", "/a/B", "/g/A", "/a/C"})},
        {"a gap in the list stays", listOf({"/a/A", "", "/a/C"}), "/a/D",
         listOf({"/a/D", "/a/A", "", "/a/C"})},
    };
    for (const AddCase& c : cases) {
        // The list is changed in place, so each case works on a copy.
        RecentFileList list = c.before;
        addRecentFile(list, QString::fromUtf8(c.added), grades);
        EXPECT_EQ(list, c.after) << c.intent;
    }
}

// Files that are there are compared once links are followed: a link in
// Grades to a sheet elsewhere and the sheet itself are one entry.
TEST(RecentFileList, ALinkAndItsFileAreOneEntry)
{
    QTemporaryDir folder;
    const QString grades = folder.filePath(QStringLiteral("Grades"));
    ASSERT_TRUE(QDir().mkpath(grades));
    const QString sheet = folder.filePath(QStringLiteral("Math.qly"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The link has the name that the bare entry below resolves to in Grades, so following it leads
    // to the sheet outside.
    ASSERT_TRUE(QFile::link(sheet, grades + QStringLiteral("/Math.qly")));

    RecentFileList list = listOf({"Math.qly", "/a/B.qly"});
    addRecentFile(list, sheet, grades);
    // The entry keeps its bare name although the file was added by its path outside Grades.
    EXPECT_EQ(list, listOf({"Math.qly", "/a/B.qly"}));
}

TEST(RecentFileList, StartUpCutsEntryOneOnlyWhenItLiesInGrades)
{
    const QString grades = QStringLiteral("/home/t/Grades");
    // The folder part must equal Grades once the path is tidied, so a mere common beginning is not
    // enough: /home/t/Grades2 and /home/t/Grades/2026 both start alike and stay whole. Only entry
    // one is shortened, which is why Art.qly keeps its path in the first case.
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
    // Stops the test if the view was given no list, because the next line dereferences it.
    ASSERT_TRUE(view.recentFiles());
    EXPECT_EQ(*view.recentFiles(), expected);
    // Reading the settings folder again shows that the saved list matches the one in memory.
    EXPECT_EQ(readSettings(appFolder()).recentFiles, expected);
}

TEST_F(RememberCurrentFile, AListThatCannotBeWrittenIsReported)
{
    // LS.qly is a folder here, so it cannot be replaced.
    ASSERT_TRUE(QDir(appFolder()).mkdir(SettingsFiles::recentFiles));
    document.currentFile = QStringLiteral("/a/C.qly");
    dialogs.expectMessage(Reply::Ok);
    rememberCurrentFile(context);

    // The list in memory is updated even though writing fails, so the file is still listed while
    // the program runs.
    EXPECT_EQ(settings.recentFiles[0], QStringLiteral("/a/C.qly"));
    EXPECT_TRUE(dialogs.shown(0).prompt.contains(QStringLiteral("LS.qly")));
    EXPECT_EQ(dialogs.shown(0).icon, Icon::Critical);
}

} // namespace
