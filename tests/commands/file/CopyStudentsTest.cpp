#include "CopyStudents.h"
#include "FileCommandsFixture.h"
#include "SaveSheet.h"

namespace {

using CopyStudents = FileCommandsTest;

const QString warning = QStringLiteral(
    "WARNING: This will delete all students and grades currently on this grade sheet!  Continue?");

TEST_F(CopyStudents, TakesTheStudentsAndTitleAndKeepsItsOwnAssignmentsAndFile)
{
    const QString mine = gradesFile(QStringLiteral("Mine.qly"));
    const QString roster = gradesFile(QStringLiteral("Roster.qly"));
    struct Case
    {
        const char* intent;
        int ownAssignments;
        int otherAssignments;
    } cases[] = {
        {"12 students and 2 assignments into 5 assignments", 5, 2},
        {"from a sheet with more assignments", 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        Run run(*this);
        writeSheet(roster, makeSheet(12, c.otherAssignments, QStringLiteral("Biology - 3")));
        openedAndChanged(mine, makeSheet(3, c.ownAssignments, QStringLiteral("Mine")));
        document.unsavedChanges = false;
        const GradeSheet own = document.sheet;
        const QString caption = document.fileTitle;

        run.dialogs.expectMessage(Reply::Yes).expectOpenFile(roster);
        copyStudents(run.context);

        const auto& shown = run.dialogs.shown(1);
        EXPECT_EQ(shown.title, QStringLiteral("Copy Students From..."));
        EXPECT_EQ(shown.filter, QStringLiteral("Gradesheet|*.qly"));
        EXPECT_EQ(shown.folder, dialogFolder());
        const GradeSheet& sheet = document.sheet;
        ASSERT_EQ(sheet.studentCount(), 12);
        ASSERT_EQ(sheet.assignmentCount(), c.ownAssignments);
        EXPECT_EQ(sheet.title(), QStringLiteral("Biology - 3"));
        EXPECT_EQ(sheet.studentName(11), QStringLiteral("Student 12"));
        EXPECT_EQ(sheet.studentAlias(11), QStringLiteral("S12"));
        int emptyCells = 0;
        for (int a = 0; a < sheet.assignmentCount(); ++a) {
            EXPECT_EQ(sheet.assignmentName(a), own.assignmentName(a));
            EXPECT_EQ(sheet.assignmentValue(a), own.assignmentValue(a));
            for (int s = 0; s < sheet.studentCount(); ++s)
                emptyCells += sheet.score(a, s).isEmpty();
        }
        EXPECT_EQ(emptyCells, 12 * c.ownAssignments);
        EXPECT_EQ(document.currentFile, mine);
        EXPECT_EQ(document.fileTitle, caption);
        EXPECT_EQ(document.saveMode, SaveMode::Save);
        EXPECT_TRUE(document.unsavedChanges);
        EXPECT_FALSE(run.view.caption());
        EXPECT_FALSE(run.view.recentFiles());
        EXPECT_EQ(run.view.studentScrollMaximum(), 12);
        EXPECT_EQ(run.view.calls().last(), QStringLiteral("refreshSheet"));

        // Save then writes the sheet's own file, not the roster.
        const QByteArray rosterBytes = fileBytes(roster);
        EXPECT_TRUE(saveSheet(run.context));
        EXPECT_EQ(readSheet(mine), document.sheet);
        EXPECT_EQ(fileBytes(roster), rosterBytes);
    }
}

TEST_F(CopyStudents, NoOrACancelledDialogLeavesTheSheetMarkedAsChanged)
{
    const QString mine = gradesFile(QStringLiteral("Mine.qly"));
    for (const bool answerNo : {true, false}) {
        SCOPED_TRACE(answerNo ? "answered No" : "dialog cancelled");
        Run run(*this);
        openedAndChanged(mine, makeSheet(3, 2));
        document.unsavedChanges = false;
        const GradeSheet before = document.sheet;

        if (answerNo)
            run.dialogs.expectMessage(Reply::No).expectMessage(Reply::Ok);
        else
            run.dialogs.expectMessage(Reply::Yes).expectOpenFile(QString());
        copyStudents(run.context);

        EXPECT_EQ(run.dialogs.shown(0).prompt, warning);
        EXPECT_EQ(run.dialogs.shown(0).title, QStringLiteral("Warning!"));
        EXPECT_EQ(run.dialogs.shown(0).buttons, Buttons::YesNo);
        if (answerNo) {
            EXPECT_EQ(run.dialogs.shown(1).prompt, QStringLiteral("Copy Students Cancelled"));
            EXPECT_TRUE(run.dialogs.shown(1).title.isEmpty());
            EXPECT_EQ(run.dialogs.shown(1).icon, Icon::None);
        }
        EXPECT_EQ(run.dialogs.shown().size(), 2u);
        EXPECT_EQ(document.sheet, before);
        EXPECT_EQ(document.currentFile, mine);
        EXPECT_TRUE(document.unsavedChanges);
        EXPECT_EQ(run.view.refreshCount(), 0);
    }
}

TEST_F(CopyStudents, ADamagedFileIsReportedAndChangesNothing)
{
    const QString mine = gradesFile(QStringLiteral("Mine.qly"));
    const QString bad = gradesFile(QStringLiteral("Bad.qly"));
    writeFileBytes(bad, "garbage");
    openedAndChanged(mine, makeSheet(3, 2));
    const GradeSheet before = document.sheet;

    dialogs.expectMessage(Reply::Yes).expectOpenFile(bad).expectMessage(Reply::Ok);
    copyStudents(context);
    EXPECT_TRUE(dialogs.shown(2).prompt.contains(bad));
    EXPECT_EQ(dialogs.shown(2).icon, Icon::Critical);
    EXPECT_EQ(document.sheet, before);
    EXPECT_EQ(document.currentFile, mine);
    EXPECT_EQ(view.refreshCount(), 0);
}

} // namespace
