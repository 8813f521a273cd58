/*
 * Checks that the history records changes to a grade sheet as steps, gives them back with undo and
 * redo, and stays within its bounds on memory and number of steps. A change is made inside a
 * callback passed to the history, which compares the state before and after it and reports whether
 * a step was added. Whole-sheet steps go through run, while typed and cleared scores go through
 * calls that name the one cell they touch. History and commands work on the same document and view
 * of a harness, so the harness must outlive the history. States are compared either as the bytes
 * Save would write or as snapshots, which are also tested by themselves at the end.
 */
#include "SheetHistory.h"

#include "AssignmentCommands.h"
#include "CommandHarness.h"
#include "CopyStudents.h"
#include "ScoreInputCommands.h"
#include "SheetFile.h"
#include "SheetSettingsCommands.h"
#include "SheetSideState.h"
#include "SheetSnapshot.h"
#include "SheetStep.h"
#include "StepNames.h"
#include "StudentCommands.h"

#include <QDir>

#include <cmath>
#include <functional>
#include <optional>
#include <random>

namespace {

// What Save would write for the sheet as it is now.
QByteArray savedBytes(const GradeSheet& sheet)
{
    QByteArray bytes;
    QString error;
    // A failed encoding marks the test as failed but does not stop it; the caller goes on with
    // whatever the array holds.
    EXPECT_TRUE(encodeSheet(sheet, bytes, &error)) << error.toStdString();
    return bytes;
}

// Three students on two assignments, with cells of every kind.
void buildClass(CommandHarness& h)
{
    // The build leaves whole-number zeros; the lines below turn four cells into a real number, two
    // texts and an empty cell. Cells (1, 0) and (1, 2) remain whole numbers, which later tests
    // rely on.
    h.build({{"Adams, Ann", "AA"}, {"Brown, Bob", "BB"}, {"Clark, Cy", "CC"}},
            {{"Quiz", 10}, {"Test", 100}});
    h.sheet().setTitle("Biology - 3");
    h.sheet().setScore(0, 0, ScoreCell::real(9.4));
    h.sheet().setScore(0, 1, ScoreCell::text("E"));
    h.sheet().setScore(0, 2, ScoreCell());
    h.sheet().setScore(1, 1, ScoreCell::text("88"));
}

// A roster of two students in the harness's folder, for Copy Students.
QString writeRoster(CommandHarness& h)
{
    // The roster is written as a real sheet file, because Copy Students opens it by path. It lies
    // in the harness's own folder, so it has to be written for the same harness that runs the
    // command.
    GradeSheet roster;
    roster.setTitle("Chemistry - 5");
    roster.appendStudent("Young, Yu", "YY");
    roster.appendStudent("Zorn, Zed", "ZZ");
    const QString path = QDir(h.folder.path()).filePath("Roster.qly");
    QString error;
    EXPECT_TRUE(writeSheetFile(path, roster, &error)) << error.toStdString();
    return path;
}

// One command with the replies it needs. The script queues these replies and must run before the
// command, on the same harness; the step name is what the history should offer for undo
// afterwards.
struct CommandCase
{
    const char* intent;
    QString stepName;
    std::function<void(CommandHarness&)> script;
    void (*command)(CommandContext&);
};

// Lists commands that each change the sheet built by buildClass, so each must give exactly one
// step. The replies depend on that sheet: its numbers, its three students and its two assignments.
// The table is built at the first call and shared from then on, so a script must keep no state
// between runs.
const std::vector<CommandCase>& commandCases()
{
    static const std::vector<CommandCase> cases = {
        {"Add Student sorts the new student in", StepNames::addStudent,
         [](CommandHarness& h) { h.dialogs.expectInput("Aaron, Al").expectInput("Al"); },
         &addStudent},
        {"Edit Student renames and so re-sorts", StepNames::editStudent,
         [](CommandHarness& h) {
             // "nc" leaves a text as it is, so the alias stays "AA" while the new name moves the
             // student from first place to last.
             h.dialogs.expectInput("1").expectInput("Zeta, Ann").expectInput("nc");
         },
         &editStudent},
        {"Remove Student takes the cells along", StepNames::removeStudent,
         [](CommandHarness& h) { h.dialogs.expectInput("2"); }, &removeStudent},
        {"Add Assignment", StepNames::addAssignment,
         [](CommandHarness& h) { h.dialogs.expectInput("Lab").expectInput("25"); }, &addAssignment},
        {"Edit Assignment", StepNames::editAssignment,
         [](CommandHarness& h) {
             h.dialogs.expectInput("2").expectInput("Final").expectInput("150");
         },
         &editAssignment},
        {"Remove Assignment", StepNames::removeAssignment,
         [](CommandHarness& h) { h.dialogs.expectInput("1"); }, &removeAssignment},
        {"Edit Grade Sheet Title", StepNames::editSheetTitle,
         [](CommandHarness& h) { h.dialogs.expectInput("Biology - 4"); }, &editSheetTitle},
        {"a whole Input Scores for Assignment chain", StepNames::inputAssignmentScores,
         [](CommandHarness& h) {
             // Assignment 2, then one reply for each of the three students; three stored cells
             // still make a single step.
             h.dialogs.expectInput("2").expectInput("7").expectInput("e").expectInput("9.5");
         },
         &inputAssignmentScores},
        {"an Input Scores for Student chain cancelled half-way keeps what it stored",
         StepNames::inputStudentScores,
         [](CommandHarness& h) {
             // Student 3 gets a 6 on the first assignment and the chain is canceled at the second.
             // The stored 6 is enough to make the run a step.
             h.dialogs.expectInput("3").expectInput("6").expectInputCancel().expectMessage();
         },
         &inputStudentScores},
        {"Copy Students takes the roster and empties every cell", StepNames::copyStudents,
         [](CommandHarness& h) {
             // The roster file is written when the script runs and not when the table is built,
             // since the path depends on the harness of the case.
             h.dialogs.expectMessage(DialogService::Reply::Yes).expectOpenFile(writeRoster(h));
         },
         &copyStudents},
    };
    return cases;
}

// Takes each command through run, undo and redo and compares the bytes Save would write. Comparing
// bytes also catches a cell that comes back with the right value but in another kind, as far as
// the file tells them apart.
TEST(SheetHistory, UndoGivesBackTheSavedBytesOfBeforeAndRedoThoseOfAfter)
{
    for (const CommandCase& c : commandCases()) {
        SCOPED_TRACE(c.intent);
        CommandHarness h;
        buildClass(h);
        SheetHistory history(h.document, h.view);
        const QByteArray before = savedBytes(h.sheet());
        c.script(h);

        EXPECT_TRUE(history.run(c.stepName, [&] { c.command(h.context); }));

        h.dialogs.verify();
        const QByteArray after = savedBytes(h.sheet());
        // Stops here if the command changed nothing, since undo and redo would then pass without
        // proving anything.
        ASSERT_NE(after, before);
        EXPECT_EQ(history.undoName(), c.stepName);
        EXPECT_EQ(history.stepCount(), 1);

        // Cleared by hand before undo, and again before redo, so that the checks show that each of
        // them marks the document as unsaved by itself.
        h.document.unsavedChanges = false;
        history.undo();
        EXPECT_EQ(savedBytes(h.sheet()), before);
        EXPECT_TRUE(h.document.unsavedChanges);
        EXPECT_FALSE(history.canUndo());
        EXPECT_EQ(history.redoName(), c.stepName);

        h.document.unsavedChanges = false;
        history.redo();
        EXPECT_EQ(savedBytes(h.sheet()), after);
        EXPECT_TRUE(h.document.unsavedChanges);
        EXPECT_EQ(history.undoName(), c.stepName);
    }
}

// What counts is the state of the sheet, not whether the command ran to its end: run returns false
// for a canceled command, for an edit that keeps both texts, and for a setting stored outside the
// sheet.
TEST(SheetHistory, ACommandThatChangesNothingAddsNoStep)
{
    const struct Case
    {
        const char* intent;
        std::function<void(CommandHarness&)> script;
        void (*command)(CommandContext&);
    } cases[] = {
        {"Add Student cancelled at its first question",
         [](CommandHarness& h) { h.dialogs.expectInputCancel().expectMessage(); }, &addStudent},
        {"Input Scores cancelled at the assignment number",
         [](CommandHarness& h) { h.dialogs.expectInputCancel().expectMessage(); },
         &inputAssignmentScores},
        {"Edit Student keeping both texts",
         [](CommandHarness& h) { h.dialogs.expectInput("1").expectInput("nc").expectInput("nc"); },
         &editStudent},
        {"Copy Students answered No",
         [](CommandHarness& h) {
             h.dialogs.expectMessage(DialogService::Reply::No).expectMessage();
         },
         &copyStudents},
        {"a settings command: the school name is not part of the sheet",
         [](CommandHarness& h) { h.dialogs.expectInput("Lincoln High"); }, &editSchoolName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        CommandHarness h;
        buildClass(h);
        SheetHistory history(h.document, h.view);
        c.script(h);

        // The name is never seen, because no step is added to carry it.
        EXPECT_FALSE(history.run("Step", [&] { c.command(h.context); }));

        h.dialogs.verify();
        EXPECT_EQ(history.stepCount(), 0);
        EXPECT_FALSE(history.canUndo());
    }
}

TEST(SheetHistory, StepsUndoNewestFirstAndANewChangeDropsWhatCouldBeRedone)
{
    CommandHarness h;
    buildClass(h);
    SheetHistory history(h.document, h.view);
    // states[0] is the sheet before any change and states[n] the sheet after the nth, so undoing
    // from the third step must show states 2, 1 and 0 in turn.
    std::vector<QByteArray> states{savedBytes(h.sheet())};
    for (int s = 0; s < 3; ++s) {
        history.run(StepNames::scoreEntry,
                    [&] { h.sheet().setScore(1, s, ScoreCell::text(QString::number(50 + s))); });
        states.push_back(savedBytes(h.sheet()));
    }
    ASSERT_EQ(history.stepCount(), 3);

    for (int back = 2; back >= 0; --back) {
        history.undo();
        EXPECT_EQ(savedBytes(h.sheet()), states[size_t(back)]) << back;
    }
    // One step is done again and two could still be redone. The title change then drops those two,
    // which leaves the redone step and the new one: a count of 2.
    history.redo();
    EXPECT_EQ(savedBytes(h.sheet()), states[1]);

    history.run(StepNames::editSheetTitle, [&] { h.sheet().setTitle("Other"); });
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.stepCount(), 2);
    history.undo();
    EXPECT_EQ(savedBytes(h.sheet()), states[1]);
}

// An undone step can change the number of students or assignments, so the view's scroll ranges are
// set anew before the refresh. Here the fourth student goes away again, and the student maximum is
// back at 3.
TEST(SheetHistory, UndoCommitsTheEntryFieldAndRedrawsAsOpenDoes)
{
    CommandHarness h;
    buildClass(h);
    SheetHistory history(h.document, h.view);
    history.run(StepNames::addStudent, [&] { h.sheet().appendStudent("Dunn, Di", "DD"); });
    // Building the sheet may already have called the view; calls up to this point are left out of
    // the comparison.
    const int callsBefore = int(h.view.calls().size());

    history.undo();

    EXPECT_EQ(h.view.calls().mid(callsBefore),
              (QStringList{"hideEntryField", "setAssignmentScrollMaximum 2",
                           "setStudentScrollMaximum 3", "refreshSheet"}));
}

// A score entry marked as joining extends the step on top and adds none of its own, so a single
// undo takes back both changes. The three parts cover a step to join, no step at all, and a step
// that came to the top through an undo.
TEST(SheetHistory, AJoinedChangeBelongsToTheStepBeforeIt)
{
    const auto typed = [](CommandHarness& h) { h.sheet().setScore(0, 2, ScoreCell::text("7")); };
    // A cell opened and left: its whole number becomes the same number as text.
    const auto left = [](CommandHarness& h) { h.sheet().setScore(1, 0, ScoreCell::text("0")); };
    const GradeSheet::CellPosition leftCell{1, 0};
    const auto joins = ScoreEntryStep::Joining::JoinsPrevious;
    {
        SCOPED_TRACE("after a step: undo takes back both");
        CommandHarness h;
        buildClass(h);
        SheetHistory history(h.document, h.view);
        const QByteArray before = savedBytes(h.sheet());
        history.run(StepNames::scoreEntry, [&] { typed(h); });
        // Returns false although the sheet changed, because the change went into the existing
        // step.
        EXPECT_FALSE(history.runScoreEntry(
            leftCell, [&] { left(h); }, joins));
        EXPECT_EQ(history.stepCount(), 1);
        const QByteArray after = savedBytes(h.sheet());
        history.undo();
        EXPECT_EQ(savedBytes(h.sheet()), before);
        history.redo();
        EXPECT_EQ(savedBytes(h.sheet()), after);
    }
    {
        SCOPED_TRACE("with no step before it: a step of its own");
        CommandHarness h;
        buildClass(h);
        SheetHistory history(h.document, h.view);
        // With nothing to join, the entry cannot be lost: it becomes a step under the usual name
        // for a score entry.
        EXPECT_TRUE(history.runScoreEntry(
            leftCell, [&] { left(h); }, joins));
        EXPECT_EQ(history.undoName(), StepNames::scoreEntry);
    }
    {
        SCOPED_TRACE("after an undo: joins the step now on top, the redo is gone");
        CommandHarness h;
        buildClass(h);
        SheetHistory history(h.document, h.view);
        const QByteArray before = savedBytes(h.sheet());
        history.run(StepNames::editSheetTitle, [&] { h.sheet().setTitle("Other"); });
        history.run(StepNames::scoreEntry, [&] { typed(h); });
        // This leaves the title step on top and the typed score ready to redo. The joined change
        // makes that redo impossible, since its starting state no longer exists, and becomes part
        // of the title step.
        history.undo();
        history.runScoreEntry(
            leftCell, [&] { left(h); }, joins);
        EXPECT_FALSE(history.canRedo());
        EXPECT_EQ(history.stepCount(), 1);
        EXPECT_EQ(history.undoName(), StepNames::editSheetTitle);
        history.undo();
        EXPECT_EQ(savedBytes(h.sheet()), before);
    }
}

// A run started inside another run's change returns false and adds nothing of its own. Its change
// is covered by the outer step, which carries the outer name and goes back to the state before
// both.
TEST(SheetHistory, ARunInsideAnotherBelongsToTheOuterStep)
{
    CommandHarness h;
    buildClass(h);
    SheetHistory history(h.document, h.view);
    const QByteArray before = savedBytes(h.sheet());

    history.run(StepNames::inputAssignmentScores, [&] {
        // The command commits the entry field first, which records its own change.
        EXPECT_FALSE(history.run(StepNames::scoreEntry,
                                 [&] { h.sheet().setScore(0, 0, ScoreCell::text("5")); }));
        h.sheet().setScore(0, 1, ScoreCell::real(6));
    });

    EXPECT_EQ(history.stepCount(), 1);
    EXPECT_EQ(history.undoName(), StepNames::inputAssignmentScores);
    history.undo();
    EXPECT_EQ(savedBytes(h.sheet()), before);
}

TEST(SheetHistory, ClearStartsAnEmptyHistory)
{
    CommandHarness h;
    buildClass(h);
    SheetHistory history(h.document, h.view);
    history.run(StepNames::editSheetTitle, [&] { h.sheet().setTitle("Other"); });
    // Undone first so that there is something to redo when the history is cleared; clear must
    // empty both directions and bring the memory in use to 0.
    history.undo();

    history.clear();

    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.memoryUsed(), 0);
}

// The largest sheet the file holds: 32767 students on 30 assignments, every
// cell a typed score as the grid stores it.
GradeSheet largestSheet()
{
    GradeSheet sheet;
    // Students come first, then assignments: 32767 by 30 makes 983010 cells, so tests that build
    // this sheet or take snapshots of it are costly.
    sheet.resize(GradeSheet::maxCount, 30);
    for (int s = 0; s < sheet.studentCount(); ++s) {
        sheet.setStudentName(s, QStringLiteral("Student number %1").arg(s + 1));
        sheet.setStudentAlias(s, QStringLiteral("S%1").arg(s + 1));
    }
    for (int a = 0; a < sheet.assignmentCount(); ++a) {
        sheet.setAssignmentName(a, QStringLiteral("Assignment %1").arg(a + 1));
        sheet.setAssignmentValue(a, 100);
        // The scores run through 0 to 100 and differ between neighbors: assignment 3, student 90
        // gets (21 + 90) % 101 = 10. None of them is "E" or above 100, so tests can store such
        // values and be sure of a change.
        for (int s = 0; s < sheet.studentCount(); ++s)
            sheet.setScore(a, s, ScoreCell::text(QString::number((a * 7 + s) % 101)));
    }
    return sheet;
}

// Makes more whole-sheet steps on the largest sheet than the default limit can hold. The limit
// must hold after each single change, and the steps that remain must be the newest in an unbroken
// row.
TEST(SheetHistory, MemoryStaysWithinTheLimitByDroppingTheOldestStepsOfTheLargestSheet)
{
    CommandHarness h;
    h.document.sheet = largestSheet();
    SheetHistory history(h.document, h.view);
    const int changes = 16;
    // states[0] is the sheet before the first change and states[i + 1] the one after change i.
    // Snapshots are kept here in place of encoded bytes.
    std::vector<SheetSnapshot> states{SheetSnapshot(h.sheet())};
    for (int i = 0; i < changes; ++i) {
        history.run(StepNames::scoreEntry,
                    [&] { h.sheet().setScore(i % 30, i, ScoreCell::text("E")); });
        states.emplace_back(h.sheet());
        EXPECT_LE(history.memoryUsed(), SheetHistory::defaultMemoryLimit) << i;
    }

    // A few steps are kept, not all of them, and they are the newest ones;
    // that older ones went is known.
    EXPECT_TRUE(history.hasDroppedSteps());
    const int kept = history.stepCount();
    EXPECT_GE(kept, 4);
    EXPECT_LT(kept, changes);
    for (int i = 0; i < kept; ++i)
        history.undo();
    EXPECT_FALSE(history.canUndo());
    // Undoing all kept steps ends where the oldest of them began. With 5 of 16 steps kept that is
    // states[11], and one redo then gives states[12].
    EXPECT_TRUE(SheetSnapshot(h.sheet()) == states[size_t(changes - kept)]);
    history.redo();
    EXPECT_TRUE(SheetSnapshot(h.sheet()) == states[size_t(changes - kept + 1)]);
}

TEST(SheetHistory, ALargeStepPushesOutManySmallOnesAndCountIsBoundedToo)
{
    CommandHarness h;
    buildClass(h);
    // Used on a copy first to measure the grown sheet, then on the real one, so the limit is
    // worked out from the same content that the large step will hold.
    const auto addMany = [&](GradeSheet& sheet) {
        for (int s = 0; s < 20000; ++s)
            sheet.appendStudent(QStringLiteral("Student %1").arg(s), "S");
    };
    GradeSheet big = h.sheet();
    addMany(big);
    // Room for the large step and about a hundred small ones beside it.
    const qsizetype small = SheetSnapshot(h.sheet()).byteSize() + 256;
    const qsizetype limit = SheetSnapshot(big).byteSize() + 256 + 100 * small;
    // The first loop is meant to run into the bound on the count. If the limit were smaller than
    // maxSteps small steps, memory would drop steps first and the test would check the wrong
    // bound.
    ASSERT_GT(limit, SheetHistory::maxSteps * small);
    SheetHistory history(h.document, h.view, limit);
    // Each round stores a different number, because storing the same one again would add no step.
    // The five extra rounds push out the five oldest steps.
    for (int i = 0; i < SheetHistory::maxSteps + 5; ++i)
        history.run(StepNames::scoreEntry,
                    [&] { h.sheet().setScore(0, 0, ScoreCell::whole(qint16(i + 1))); });
    EXPECT_EQ(history.stepCount(), SheetHistory::maxSteps);

    const QByteArray beforeBig = savedBytes(h.sheet());
    // A single step now takes most of the limit, so many small ones have to go at once. The large
    // step itself must stay and be undoable.
    history.run(StepNames::addStudent, [&] { addMany(h.sheet()); });

    EXPECT_LE(history.memoryUsed(), limit);
    EXPECT_GE(history.stepCount(), 50);
    EXPECT_LE(history.stepCount(), 102); // the large step and about a hundred
    EXPECT_EQ(history.undoName(), StepNames::addStudent);
    history.undo();
    EXPECT_EQ(savedBytes(h.sheet()), beforeBig);
}

// Every way the bounds drop steps is told once it happens, and only those:
// a new change over steps that were undone drops what could be redone,
// which is no cut. Clearing the history forgets it.
TEST(SheetHistory, DroppedStepsAreToldAndClearedWithTheHistory)
{
    CommandHarness h;
    buildClass(h);
    // Callers pass a number other than the one used just before; a repeated number would leave the
    // cell as it was and add no step.
    const auto change = [&](SheetHistory& history, int i) {
        history.run(StepNames::scoreEntry,
                    [&] { h.sheet().setScore(0, 0, ScoreCell::whole(qint16(i + 1))); });
    };
    // The notice counts into this variable by reference, so it is declared ahead of the history
    // and outlives it.
    int notices = 0;
    SheetHistory history(h.document, h.view);
    history.setDroppedStepsNotice([&] { ++notices; });
    for (int i = 0; i < 3; ++i)
        change(history, i);
    history.undo();
    history.undo();
    history.undo();
    change(history, 10); // over steps all undone
    EXPECT_FALSE(history.hasDroppedSteps());
    EXPECT_EQ(notices, 0);

    // One step is left from the change above, so maxSteps - 1 more fill the history exactly.
    // Nothing may be dropped until the next change goes over the bound.
    for (int i = 1; i < SheetHistory::maxSteps; ++i)
        change(history, i);
    EXPECT_EQ(history.stepCount(), SheetHistory::maxSteps);
    EXPECT_FALSE(history.hasDroppedSteps()); // exactly full
    change(history, 2000);
    EXPECT_TRUE(history.hasDroppedSteps()); // the count's bound
    EXPECT_EQ(notices, 1);

    // The notice is also given when the mark is taken away, which brings the count to 2. The
    // second clear finds no mark to remove and stays silent.
    history.clear();
    EXPECT_FALSE(history.hasDroppedSteps());
    EXPECT_EQ(notices, 2);
    history.clear();
    EXPECT_EQ(notices, 2);

    // The third whole-sheet step no longer fits in this limit, so the mark is set far below the
    // bound on the count. This history has no notice, and the mark must work without one.
    SheetHistory small(h.document, h.view, 3 * (SheetSnapshot(h.sheet()).byteSize() + 256));
    for (int i = 0; i < 3; ++i)
        change(small, i);
    EXPECT_TRUE(small.hasDroppedSteps()); // the memory's bound
}

// With a limit of 64 bytes the new step is dropped at once and run returns false. The change to
// the sheet stays all the same: false means that there is nothing to undo, not that the change was
// refused.
TEST(SheetHistory, AStepLargerThanTheWholeLimitIsNotKept)
{
    CommandHarness h;
    buildClass(h);
    SheetHistory history(h.document, h.view, 64);

    EXPECT_FALSE(history.run(StepNames::editSheetTitle, [&] { h.sheet().setTitle("Other"); }));

    EXPECT_EQ(history.stepCount(), 0);
    EXPECT_EQ(h.sheet().title(), "Other");
}

// A typed score holds its cell alone, so even the largest sheet keeps as
// many of them as the history counts, and takes them all back exactly.
TEST(SheetHistory, TheLargestSheetKeepsAThousandTypedScoresEachHoldingItsCell)
{
    CommandHarness h;
    h.document.sheet = largestSheet();
    SheetHistory history(h.document, h.view);
    // Ten more than the history keeps, so the ten oldest steps are dropped and undo must end at
    // the state after those ten.
    const int typed = SheetHistory::maxSteps + 10;
    std::optional<SheetSnapshot> oldestKept;
    for (int i = 0; i < typed; ++i) {
        // True once, when i is 10 and before that change is made, so the snapshot shows the sheet
        // on which the oldest kept step begins.
        if (i == typed - SheetHistory::maxSteps)
            oldestKept.emplace(h.sheet());
        // Spreads the entries over the sheet: i = 40 goes to assignment 10, student 1240. The
        // stored numbers start at 101, above all scores the sheet begins with, so each entry
        // really changes its cell.
        const GradeSheet::CellPosition cell{i % 30, i * 31 % GradeSheet::maxCount};
        ASSERT_TRUE(history.runScoreEntry(cell, [&] {
            h.sheet().setScore(cell.assignment, cell.student,
                               ScoreCell::text(QString::number(101 + i)));
        }));
    }
    const SheetSnapshot newest(h.sheet());

    EXPECT_EQ(history.stepCount(), SheetHistory::maxSteps);
    // Fewer than 512 bytes a step on a sheet of nearly a million cells shows that no step holds a
    // copy of the sheet.
    EXPECT_LT(history.memoryUsed(), qsizetype(SheetHistory::maxSteps) * 512);
    EXPECT_EQ(history.undoName(), StepNames::scoreEntry);
    while (history.canUndo())
        history.undo();
    EXPECT_TRUE(SheetSnapshot(h.sheet()) == *oldestKept);
    while (history.canRedo())
        history.redo();
    EXPECT_TRUE(SheetSnapshot(h.sheet()) == newest);
}

// A score cleared with Delete is a step of its own kind, holding its cell
// alone, which never joins the step before it.
TEST(SheetHistory, AClearedScoreHoldsItsCellAloneAndStandsOnItsOwn)
{
    CommandHarness h;
    h.document.sheet = largestSheet();
    SheetHistory history(h.document, h.view);
    const SheetSnapshot before(h.sheet());
    // Puts a score entry on top first, so that the cleared score has a step it could wrongly be
    // joined to.
    history.runScoreEntry({0, 0}, [&] { h.sheet().setScore(0, 0, ScoreCell::text("E")); });

    EXPECT_TRUE(history.runClearScore({2, 5}, [&] { h.sheet().setScore(2, 5, ScoreCell()); }));

    EXPECT_EQ(history.stepCount(), 2);
    EXPECT_EQ(history.undoName(), StepNames::clearScore);
    // Both steps together stay under 2 KB, which a snapshot of this sheet would far exceed.
    EXPECT_LT(history.memoryUsed(), 2 * 1024);
    history.undo();
    history.undo();
    EXPECT_TRUE(SheetSnapshot(h.sheet()) == before);
}

// A step is added when the named cell differs after the commit, and a difference in kind is
// enough: text "88" and the whole number 88 are not the same. The commit itself runs in any case,
// whether or not a step comes of it.
TEST(SheetHistory, ACommitThatLeavesItsCellAsItWasAddsNoStep)
{
    const struct
    {
        const char* intent;
        GradeSheet::CellPosition cell;
        ScoreCell stored; // what the commit stores, when the cell is on the sheet
        bool recorded;
    } cases[] = {
        {"the same text again", {1, 1}, ScoreCell::text("88"), false},
        {"the same number as text: another kind", {1, 1}, ScoreCell::whole(88), true},
        {"a real number of another sign only", {0, 2}, ScoreCell::real(-0.0), true},
        {"a cell that a command removed meanwhile", {2, 0}, ScoreCell(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        CommandHarness h;
        buildClass(h);
        // Sets up the case of the sign: 0.0 and -0.0 compare equal as numbers, yet the change
        // between them has to be recorded to be undone exactly.
        h.sheet().setScore(0, 2, ScoreCell::real(0.0));
        SheetHistory history(h.document, h.view);
        bool committed = false;

        const bool added = history.runScoreEntry(c.cell, [&] {
            committed = true;
            // Assignment 2 is not on this sheet of two, so nothing is stored in that case. The
            // history is still given the position and has to cope with a cell that does not exist.
            if (c.cell.assignment < h.sheet().assignmentCount())
                h.sheet().setScore(c.cell.assignment, c.cell.student, c.stored);
        });

        EXPECT_TRUE(committed);
        EXPECT_EQ(added, c.recorded);
        EXPECT_EQ(history.stepCount(), c.recorded ? 1 : 0);
    }
}

// Whole-sheet steps, typed scores and joined cells mixed, in a history small
// enough to let old steps go again and again: after every change, every state
// the sheet was in is given back, newest first, and made again in order.
TEST(SheetHistory, MixedStepsGiveBackEveryStateTheHistoryKeeps)
{
    CommandHarness h;
    buildClass(h);
    const qsizetype snapshot = SheetSnapshot(h.sheet()).byteSize();
    // Room for about five whole-sheet steps, so old steps are dropped often during the 300 rounds.
    SheetHistory history(h.document, h.view, 5 * (snapshot + SheetStep::stepOverhead));
    // The seed is fixed and this generator's sequence is set by the C++ standard, so a failure
    // comes back at the same round on the next run.
    std::mt19937 random(26);
    std::vector<SheetSnapshot> states{SheetSnapshot(h.sheet())};
    bool droppedSome = false;
    for (int i = 0; i < 300; ++i) {
        // The braces matter: they make the two draws happen from left to right, which keeps the
        // sequence the same with any compiler.
        const GradeSheet::CellPosition cell{int(random() % 2), int(random() % 3)};
        const auto store = [&] {
            // The round's number as text has not been stored before, so the entry is sure to
            // change the cell.
            h.sheet().setScore(cell.assignment, cell.student, ScoreCell::text(QString::number(i)));
        };
        const int before = history.stepCount();
        bool joined = false;
        switch (random() % 3) {
        case 0:
            history.run(StepNames::editSheetTitle,
                        [&] { h.sheet().setTitle(QStringLiteral("Title %1").arg(i)); });
            break;
        case 1:
            history.runScoreEntry(cell, store);
            break;
        default:
            // Must be read before the entry is made. With an empty history the entry becomes a
            // step of its own, and its state has to be added to the list instead of replacing the
            // last one.
            joined = history.stepCount() > 0;
            history.runScoreEntry(cell, store, ScoreEntryStep::Joining::JoinsPrevious);
            break;
        }
        if (joined)
            states.back() = SheetSnapshot(h.sheet()); // the step on top now ends here
        else
            states.emplace_back(h.sheet());
        ASSERT_LE(history.memoryUsed(), history.memoryLimit()) << i;
        droppedSome = droppedSome || history.stepCount() <= before;

        const int kept = history.stepCount();
        const size_t last = states.size() - 1;
        // Goes all the way back and then all the way forward. With 3 steps kept and last = 10,
        // undo must show states 9, 8 and 7, and redo 8, 9 and 10. The walk ends on the newest
        // state with nothing left to redo, which is where the next round has to start.
        for (int back = 1; back <= kept; ++back) {
            history.undo();
            ASSERT_TRUE(SheetSnapshot(h.sheet()) == states[last - size_t(back)])
                << i << ' ' << back;
        }
        for (int ahead = kept - 1; ahead >= 0; --ahead) {
            history.redo();
            ASSERT_TRUE(SheetSnapshot(h.sheet()) == states[last - size_t(ahead)])
                << i << ' ' << ahead;
        }
    }
    EXPECT_TRUE(droppedSome);
}

// A whole-sheet step holds the sheet's grading policy and roster too: a
// command that changes either (alone or with the sheet) is a step, and Undo
// and Redo give both back with the sheet.
TEST(SheetHistory, AWholeSheetStepGivesBackThePolicyAndTheRosterWithTheSheet)
{
    // The cases change the roster alone, the policy alone, the sheet with its policy, and both
    // side parts at once. Where the sheet itself stays the same, the step is owed to the side
    // parts alone.
    const struct
    {
        const char* intent;
        std::function<void(SheetDocument&)> change;
    } cases[] = {
        {"a student's school ID",
         [](SheetDocument& d) {
             d.roster = Roster({{"Brown, Bob", "BB", {"S2", "bob@example.org"}}});
         }},
        {"the policy alone", [](SheetDocument& d) { d.policy->categories[0].dropLowest = 1; }},
        {"an assignment with its category",
         [](SheetDocument& d) {
             d.sheet.appendAssignment("Quiz 2", 10);
             d.policy->assignments.push_back({"Quiz 2", "Quizzes"});
         }},
        {"the policy removed and the roster emptied",
         [](SheetDocument& d) {
             d.policy.reset();
             d.roster = Roster();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        CommandHarness h;
        buildClass(h);
        // Set before the history is made and before the copy is taken, so that the policy and
        // roster belong to the starting state that undo must give back. The second case also needs
        // a category to change.
        h.document.policy =
            GradingPolicy{BlankCells::NotGraded, {{"Quizzes", 1, 0}}, {{"Quiz", "Quizzes"}}};
        h.document.roster = Roster({{"Adams, Ann", "AA", {"S1", {}}}});
        // A full copy of the document as the state to compare with; the copy after the change is
        // taken in the same way for redo.
        const SheetDocument before = h.document;
        SheetHistory history(h.document, h.view);

        ASSERT_TRUE(history.run(StepNames::editStudent, [&] { c.change(h.document); }));
        const SheetDocument after = h.document;
        history.undo();
        EXPECT_EQ(h.document.policy, before.policy);
        EXPECT_EQ(h.document.roster, before.roster);
        EXPECT_EQ(h.sheet(), before.sheet);
        history.redo();
        EXPECT_EQ(h.document.policy, after.policy);
        EXPECT_EQ(h.document.roster, after.roster);
        EXPECT_EQ(h.sheet(), after.sheet);
    }
}

// Steps that leave the side files' state as they found it share it: a large
// roster is held once, not once per step.
TEST(SheetHistory, StepsShareTheSideStateTheyLeaveAsItWas)
{
    CommandHarness h;
    buildClass(h);
    std::vector<RosterEntry> entries;
    // A roster this long far outweighs the small sheet, so a second copy of it would show clearly
    // in the memory in use.
    for (int i = 0; i < 2000; ++i)
        entries.push_back({QStringLiteral("Student %1").arg(i), "S", {"ID", "mail@example.org"}});
    h.document.roster = Roster(entries);
    SheetHistory history(h.document, h.view);
    history.run(StepNames::editSheetTitle, [&] { h.sheet().setTitle("One"); });
    const qsizetype oneStep = history.memoryUsed();
    for (int i = 0; i < 9; ++i)
        history.run(StepNames::editSheetTitle,
                    [&] { h.sheet().setTitle(QStringLiteral("Title %1").arg(i)); });
    // Confirms that the first step's memory includes the side state; otherwise the next bound
    // would say nothing about sharing. Ten steps together then stay below twice the first, which
    // they could not do if each held its own roster.
    EXPECT_GT(oneStep, SheetSideState::of(h.document).memory());
    EXPECT_LT(history.memoryUsed(), 2 * oneStep);
}

// Takes a sheet to a snapshot and back with the values most likely to be lost on the way: text
// longer than 255 characters, text within and beyond Latin-1, empty texts, and point values at
// both ends of the 16-bit range, next to one cell of each kind.
TEST(SheetSnapshot, RestoresEveryKindOfCellAndText)
{
    GradeSheet sheet;
    sheet.setTitle(QString(300, u'\u00e9')); // longer than a one-byte length
    sheet.appendAssignment(QStringLiteral("Ma\u00df \u20ac"), -32768);
    sheet.appendAssignment(QString(), 32767);
    sheet.appendStudent(QStringLiteral("\u0141uk, Ann"), "A"); // a character beyond Latin-1
    sheet.appendStudent(QString(), QString());
    sheet.setScore(0, 0, ScoreCell::whole(-5));
    sheet.setScore(0, 1, ScoreCell::real(-0.0));
    sheet.setScore(1, 0, ScoreCell::text("E"));
    sheet.setScore(1, 1, ScoreCell());

    const GradeSheet restored = SheetSnapshot(sheet).restore();

    EXPECT_TRUE(restored == sheet);
    EXPECT_EQ(restored.score(0, 1).kind(), ScoreCell::Kind::Real);
    // Checked by the sign bit because -0.0 == 0.0 is true, so a comparison of values would not
    // notice a lost sign.
    EXPECT_TRUE(std::signbit(restored.score(0, 1).realValue()));
    EXPECT_TRUE(restored.score(1, 0).isExcused());
    EXPECT_TRUE(restored.score(1, 1).isEmpty());
    EXPECT_EQ(SheetSnapshot(restored), SheetSnapshot(sheet));
    // A sheet with no students, no assignments and no title has to come back equal as well.
    EXPECT_TRUE(SheetSnapshot(GradeSheet()).restore() == GradeSheet());
}

} // namespace
