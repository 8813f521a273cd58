/*
 * Checks copyStudents, which replaces the students of the open sheet with those of another sheet
 * file while the assignments and the file name stay. A test writes the other file, prepares the
 * document, scripts the answers in the order warning, file dialog, possible message, and then
 * compares the document, the view and the bytes on disk. The later tests follow the roster of
 * school IDs and e-mails that travels with the students, through the copy and on to saveSheet,
 * which writes it beside this sheet. The other sheet's files must come out unchanged.
 */
#include "CopyStudents.h"
#include "FileCommandsFixture.h"
#include "OpenSheet.h"
#include "RosterFile.h"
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
        // One row has more assignments of its own than the other sheet and one has fewer, so a
        // count taken from the wrong sheet shows up in either direction.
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
        // openedAndChanged sets the flag; it is cleared so that finding it set afterwards proves
        // copyStudents did it.
        document.unsavedChanges = false;
        // Kept for its assignments, which are compared after the copy; its students are the ones
        // to be replaced.
        const GradeSheet own = document.sheet;
        const QString caption = document.fileTitle;

        run.dialogs.expectMessage(Reply::Yes).expectOpenFile(roster);
        copyStudents(run.context);

        const auto& shown = run.dialogs.shown(1);
        EXPECT_EQ(shown.title, QStringLiteral("Copy Students From..."));
        EXPECT_EQ(shown.filter, QStringLiteral("Gradesheet|*.qly"));
        EXPECT_EQ(shown.folder, dialogFolder());
        const GradeSheet& sheet = document.sheet;
        // These two stop the test on a wrong count, because the checks below index student 11 and
        // the assignments directly.
        ASSERT_EQ(sheet.studentCount(), 12);
        ASSERT_EQ(sheet.assignmentCount(), c.ownAssignments);
        EXPECT_EQ(sheet.title(), QStringLiteral("Biology - 3"));
        EXPECT_EQ(sheet.studentName(11), QStringLiteral("Student 12"));
        EXPECT_EQ(sheet.studentAlias(11), QStringLiteral("S12"));
        // Scores do not come along: every cell must be empty, 12 * 5 = 60 in the first row and 12
        // * 2 = 24 in the second. An empty cell adds 1, as a bool converts to int.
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
        // The sheet keeps its file, so neither the caption nor the list of recent files is
        // touched.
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

        // Answering No brings a second message saying the copy was cancelled; closing the file
        // dialog, scripted as an empty path, ends the copy without one. Either way two dialogs are
        // shown.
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
        // The flag was cleared before the call, so it is copyStudents that sets it, although the
        // sheet itself is equal to what it was.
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

    // The warning and the file dialog come before the file is read, so the error message is the
    // third dialog, shown(2).
    dialogs.expectMessage(Reply::Yes).expectOpenFile(bad).expectMessage(Reply::Ok);
    copyStudents(context);
    EXPECT_TRUE(dialogs.shown(2).prompt.contains(bad));
    EXPECT_EQ(dialogs.shown(2).icon, Icon::Critical);
    // The file is refused before anything is taken from it: students, file name and view all stay
    // as they were.
    EXPECT_EQ(document.sheet, before);
    EXPECT_EQ(document.currentFile, mine);
    EXPECT_EQ(view.refreshCount(), 0);
}

// The school IDs and e-mails of a sheet's students, as its roster file.
void writeRoster(const QString& sheetPath, const Roster& roster)
{
    QString error;
    // ASSERT_TRUE returns from this helper only; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(writeRosterFile(rosterFilePath(sheetPath), roster, &error)) << error.toStdString();
}

Roster readRoster(const QString& sheetPath)
{
    Roster roster;
    QString error;
    // A function that returns a value cannot use ASSERT_EQ, so after a failed read the test
    // continues with whatever the roster then holds.
    EXPECT_EQ(readRosterFile(rosterFilePath(sheetPath), roster, &error), SideFileState::Read)
        << error.toStdString();
    return roster;
}

// The copied students bring their IDs and e-mails (but not the entries of
// the other roster that belong to none of its students); this sheet's own
// leave with its students. Save writes them beside this sheet and leaves
// the other sheet's roster as it was.
TEST_F(CopyStudents, TheStudentsBringTheirIdsAndEmails)
{
    const QString mine = gradesFile(QStringLiteral("Mine.qly"));
    const QString other = gradesFile(QStringLiteral("Other.qly"));
    const GradeSheet source = makeSheet(3, 1);
    writeSheet(other, source);
    // One contact for each of the three students, by position: complete, blank, and an ID without
    // an e-mail.
    const std::vector<StudentContact> ids{{QStringLiteral("S001"), QStringLiteral("a@example.org")},
                                          StudentContact(),
                                          {QStringLiteral("S003"), QString()}};
    std::vector<RosterEntry> entries = Roster().withContacts(source, ids).entries();
    // This entry matches no student of the source sheet, so it must not arrive with the copy.
    entries.push_back({QStringLiteral("Left, Long"), QString(), {QStringLiteral("S999"), {}}});
    writeRoster(other, Roster(entries));
    const QByteArray otherRoster = fileBytes(rosterFilePath(other));
    openedAndChanged(mine, makeSheet(2, 2));
    // This entry has the same name and alias as the first copied student, so an old entry left in
    // place would show up as MINE-1 instead of S001.
    document.roster = Roster({{QStringLiteral("Student 1"),
                               QStringLiteral("S1"),
                               {QStringLiteral("MINE-1"), QString()}}});

    dialogs.expectMessage(Reply::Yes).expectOpenFile(other);
    copyStudents(context);

    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(document.roster.contacts(document.sheet), ids);
    // Comparing the contacts alone would not notice surplus entries; comparing whole rosters also
    // shows that S999 stayed behind.
    EXPECT_EQ(document.roster, Roster().withContacts(document.sheet, ids));

    dialogs.verify();
    EXPECT_TRUE(saveSheet(context));
    EXPECT_EQ(readRoster(mine), document.roster);
    EXPECT_EQ(fileBytes(rosterFilePath(other)), otherRoster);
}

// A roster of the other sheet that cannot be read is named once the
// students are shown; they come without IDs.
TEST_F(CopyStudents, AnUnreadableRosterOfTheOtherSheetIsNamed)
{
    const QString mine = gradesFile(QStringLiteral("Mine.qly"));
    const QString other = gradesFile(QStringLiteral("Other.qly"));
    writeSheet(other, makeSheet(3, 1));
    // Valid JSON, but an array and not an object, which is the reason the message gives.
    writeFileBytes(rosterFilePath(other), "[]");
    openedAndChanged(mine, makeSheet(2, 2));
    document.roster = Roster({{QStringLiteral("Student 1"),
                               QStringLiteral("S1"),
                               {QStringLiteral("MINE-1"), QString()}}});

    // The check runs while the message is up: the view has already been refreshed once, so the
    // teacher sees the copied students behind it.
    dialogs.expectMessage(Reply::Yes).expectOpenFile(other).expectMessage().whileShown([&] {
        EXPECT_EQ(view.refreshCount(), 1);
    });
    copyStudents(context);

    const ScriptedDialogService::Shown& shown = dialogs.shown(2);
    EXPECT_TRUE(shown.prompt.startsWith(
        QStringLiteral("The students were copied without their school IDs and e-mails: the "
                       "roster %1 could not be read: it does not hold a JSON object")
            .arg(rosterFilePath(other))))
        << shown.prompt.toStdString();
    EXPECT_EQ(shown.title, QStringLiteral("Copy Students From..."));
    EXPECT_EQ(shown.icon, Icon::Critical);
    EXPECT_EQ(document.sheet.studentCount(), 3);
    // The sheet's earlier entry is gone as well: its student was replaced, and the new ones
    // brought no IDs.
    EXPECT_TRUE(document.roster.isEmpty());
    EXPECT_EQ(fileBytes(rosterFilePath(other)), "[]");
}

// This sheet's own roster file, refused when the sheet was opened, is left
// as it is at Save, which names it: the copied IDs are not saved over it.
TEST_F(CopyStudents, ThisSheetsUnreadableRosterIsLeftAsItIsAndNamed)
{
    const QString mine = gradesFile(QStringLiteral("Mine.qly"));
    const QString other = gradesFile(QStringLiteral("Other.qly"));
    writeSheet(mine, makeSheet(2, 2));
    writeFileBytes(rosterFilePath(mine), "[]");
    const GradeSheet source = makeSheet(3, 1);
    writeSheet(other, source);
    writeRoster(other,
                Roster().withContacts(source, {{QStringLiteral("S001"), QString()}, {}, {}}));
    // The sheet is opened through openSheet and not openedAndChanged, because it is the opening
    // that reads the roster, reports it and records the refusal.
    dialogs.expectOpenFile(mine).expectMessage();
    ASSERT_TRUE(openSheet(context));
    ASSERT_EQ(document.rosterFile, SideFileState::Refused);

    dialogs.expectMessage(Reply::Yes).expectOpenFile(other);
    copyStudents(context);
    // The refusal concerns the file only; in memory the copied IDs are there.
    EXPECT_EQ(document.roster.contacts(document.sheet)[0].id, QStringLiteral("S001"));

    dialogs.verify();
    // shown() keeps counting over the whole test. Opening and copying showed two dialogs each, so
    // the message from Save is at index 4.
    const int before = int(dialogs.shown().size());
    dialogs.expectMessage();
    // Save reports failure because the roster could not be written, yet the sheet file itself is
    // written, as the last check shows.
    EXPECT_FALSE(saveSheet(context));
    EXPECT_TRUE(dialogs.shown(before).prompt.contains(
        QStringLiteral("The roster of school IDs and e-mails %1 was left as it is")
            .arg(rosterFilePath(mine))));
    EXPECT_EQ(fileBytes(rosterFilePath(mine)), "[]");
    EXPECT_EQ(readSheet(mine), document.sheet);
}

} // namespace
