/*
 * Runs the command that writes the sheet's scores into a downloaded gradebook file, with every
 * dialog answered from a script. The fixture sets up a sheet, a roster and a download that agree
 * only in part, so that one run produces every kind of entry in the plan. The dialogs come in a
 * fixed order: open file, excused mark, plan, save, closing message; the tests read them back by
 * that position. Results are compared byte for byte, and the download and the sheet have to come
 * out unchanged. The naming of the filled file is tested on its own at the end.
 */
#include "FillGradebook.h"
#include "CommandHarness.h"
#include "FileBytes.h"
#include "FileNodes.h"

#include <QDir>
#include <QFileInfo>

namespace {

using Kind = ScriptedDialogService::Kind;
using Section = DialogService::PlanSection;

// Kim is found by her school ID, Amy by her name; Ray is not in the file
// and nobody has the last line's ID. The file gives Essay 25 points, the
// sheet 20; Lab has no column.
const QByteArray downloaded = "Student,SIS User ID,Quiz 1 (48213),Essay (48214)\r\n"
                              "Points Possible,,10,25\r\n"
                              "\"Adams, Kim\",S001,,\r\n"
                              "\"Baker, Amy\",,6,\r\n"
                              "\"Nobody, Here\",S777,,\r\n";
// What the download becomes when "X" is typed as the excused mark. Kim's empty fields get 8 and
// 18, Amy's 6 is replaced by 7.5 and her "E" is written as X. The 18 goes in as it stands, not
// scaled from 20 points to the file's 25, and the points line keeps its 25.
const QByteArray filled = "Student,SIS User ID,Quiz 1 (48213),Essay (48214)\r\n"
                          "Points Possible,,10,25\r\n"
                          "\"Adams, Kim\",S001,8,18\r\n"
                          "\"Baker, Amy\",,7.5,X\r\n"
                          "\"Nobody, Here\",S777,,\r\n";

class FillGradebookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.build({{QStringLiteral("Adams, Kim"), QStringLiteral("K1")},
                 {QStringLiteral("Baker, Amy"), QString()},
                 {QStringLiteral("Cole, Ray"), QString()}},
                {{QStringLiteral("Quiz 1"), 10},
                 {QStringLiteral("Essay"), 20},
                 {QStringLiteral("Lab"), 15}});
        GradeSheet& sheet = h.sheet();
        // The first index is the assignment, the second the student: Kim has 8 in Quiz 1 and 18 in
        // Essay, Amy 7.5 and an "E".
        sheet.setScore(0, 0, ScoreCell::whole(8));
        sheet.setScore(1, 0, ScoreCell::whole(18));
        sheet.setScore(0, 1, ScoreCell::real(7.5));
        sheet.setScore(1, 1, ScoreCell::text(QStringLiteral("E")));
        // Ray's first two scores are made blank. He has no line in the file, so he appears in the
        // plan only as a student not found.
        sheet.setScore(0, 2, ScoreCell());
        sheet.setScore(1, 2, ScoreCell());
        // Ties the school ID S001 to Kim through her name and alias. The sheet's own alias K1 does
        // not occur in the file, so the ID column can be matched only through this roster.
        h.document.roster = Roster({{QStringLiteral("Adams, Kim"),
                                     QStringLiteral("K1"),
                                     {QStringLiteral("S001"), QString()}}});
        QDir(h.folder.path()).mkdir(QStringLiteral("Grades"));
        path = h.folder.filePath(QStringLiteral("Math 1 Grades.csv"));
        writeFileBytes(path, downloaded);
    }

    // The name offered for the fixture's download. The first test also answers the save dialog
    // with it, so offer and result are checked against the same path.
    QString filledPath() const
    {
        return h.folder.filePath(QStringLiteral("Math 1 Grades-filled.csv"));
    }

    CommandHarness h;
    QString path;
};

// The whole dialogue: the file, the excused mark, the plan, where to save.
// Only the filled fields differ from the download, which stays as it was;
// the sheet does not change.
TEST_F(FillGradebookTest, ShowsThePlanThenSavesTheFilledFile)
{
    // A copy, taken before the command runs, to compare the whole sheet with afterwards.
    const GradeSheet before = h.sheet();
    // The mark typed is X, not the EX that is offered, so the bytes checked below show that the
    // teacher's text is the one written.
    h.dialogs.expectOpenFile(path)
        .expectInput(QStringLiteral("X"))
        .expectPlan(true)
        .expectSaveFile(filledPath())
        .expectMessage();
    fillGradebook(h.context);

    const ScriptedDialogService::Shown& open = h.dialogs.shown(0);
    EXPECT_EQ(open.title, QStringLiteral("Fill In a Gradebook File"));
    EXPECT_EQ(open.filter, QStringLiteral("CSV file|*.csv|Text file|*.txt|All files|*"));
    EXPECT_EQ(open.folder, h.folder.path() + QStringLiteral("/Grades/"));
    h.expectShownInput(1,
                       QStringLiteral("How does the learning system mark an excused score? Every "
                                      "\"E\" of the grade sheet is written as this text."),
                       QStringLiteral("Fill In a Gradebook File"), QStringLiteral("EX"));

    const ScriptedDialogService::Shown& plan = h.dialogs.shown(2);
    EXPECT_EQ(plan.kind, Kind::Plan);
    EXPECT_EQ(plan.title, QStringLiteral("Fill In Plan"));
    EXPECT_EQ(plan.defaultText, QStringLiteral("Save Filled File..."));
    // The four scores are 8, 18, 7.5 and the excused mark, which counts as a score too. Each of
    // the other counts stands for one mismatch set up in the fixture: Essay's points, Ray, the
    // S777 line and Lab.
    EXPECT_EQ(plan.prompt,
              QStringLiteral("Filling in \u201cMath 1 Grades.csv\u201d:\n"
                             "4 scores will be filled in from 2 columns.\n"
                             "1 column has another point value than its assignment.\n"
                             "1 student of the sheet is not in the file.\n"
                             "1 line matches no student and is kept as it is.\n"
                             "1 assignment has no column in the file.\n"
                             "Everything else of the file stays as it is. The downloaded file "
                             "is not changed: the filled file is saved where you choose next."));
    ASSERT_EQ(plan.sections.size(), 5u);
    EXPECT_EQ(plan.sections[0].heading, QStringLiteral("Columns filled"));
    // The name on the left is the file's column title with its number in brackets; on the right
    // stands the sheet's assignment with its place, counted from 1.
    EXPECT_EQ(plan.sections[0].lines,
              (QStringList{QStringLiteral("Quiz 1 (48213) \u2192 Quiz 1 (#1)"),
                           QStringLiteral("Essay (48214) \u2192 Essay (#2)")}));
    EXPECT_EQ(plan.sections[1].heading, QStringLiteral("Point values that differ"));
    EXPECT_EQ(plan.sections[1].lines,
              QStringList{QStringLiteral("Essay (48214): 25 points in the file, 20 in the sheet")});
    EXPECT_EQ(plan.sections[2].heading, QStringLiteral("Students not in the file"));
    EXPECT_EQ(plan.sections[2].lines, QStringList{QStringLiteral("Cole, Ray")});
    EXPECT_EQ(plan.sections[3].heading, QStringLiteral("Lines that match no student"));
    // Has to stop the test when it fails, since the next check reads the first line of the list.
    ASSERT_EQ(plan.sections[3].lines.size(), 1);
    EXPECT_TRUE(plan.sections[3].lines[0].startsWith(QStringLiteral("Line 5: ")));
    EXPECT_EQ(plan.sections[4].heading, QStringLiteral("Assignments without a column"));
    EXPECT_EQ(plan.sections[4].lines, QStringList{QStringLiteral("Lab")});

    const ScriptedDialogService::Shown& save = h.dialogs.shown(3);
    EXPECT_EQ(save.title, QStringLiteral("Save the Filled Gradebook File"));
    EXPECT_EQ(save.folder, filledPath());
    h.expectShownMessage(4,
                         QStringLiteral("%1 is filled in. Import it into the learning "
                                        "system's gradebook.")
                             .arg(filledPath()),
                         QStringLiteral("Fill In a Gradebook File"), DialogService::Buttons::Ok,
                         DialogService::Icon::Information);

    EXPECT_EQ(fileBytes(filledPath()), filled);
    EXPECT_EQ(fileBytes(path), downloaded);
    // Filling in reads the sheet and changes only a file, so there is nothing to save in the
    // document and nothing to redraw.
    EXPECT_EQ(h.sheet(), before);
    EXPECT_FALSE(h.document.unsavedChanges);
    EXPECT_TRUE(h.view.calls().isEmpty());
}

// Cancel at the excused mark, the plan or the save dialog writes nothing.
TEST_F(FillGradebookTest, CancelWritesNothing)
{
    // Each run gets one dialog further than the last before it is cancelled: an empty file name,
    // no mark, a refused plan, then an empty name to save under.
    h.dialogs.expectOpenFile(QString());
    fillGradebook(h.context);
    h.dialogs.expectOpenFile(path).expectInputCancel();
    fillGradebook(h.context);
    h.dialogs.expectOpenFile(path).expectInput(QStringLiteral("EX")).expectPlan(false);
    fillGradebook(h.context);
    h.dialogs.expectOpenFile(path)
        .expectInput(QStringLiteral("EX"))
        .expectPlan(true)
        .expectSaveFile(QString());
    fillGradebook(h.context);
    h.dialogs.verify();
    // QDir::Files leaves out the Grades folder made in SetUp, so the download has to be the only
    // entry.
    EXPECT_EQ(QDir(h.folder.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("Math 1 Grades.csv")});
    EXPECT_EQ(fileBytes(path), downloaded);
}

// A file that cannot be read or filled is told with what was expected, and
// nothing is written; one that cannot be saved is told with the reason.
TEST_F(FillGradebookTest, RefusalsAreTold)
{
    // Opening a FIFO to read normally waits for a writer, and none comes here, so the command must
    // refuse it without waiting.
    const QString fifo = h.folder.filePath(QStringLiteral("pipe.csv"));
    ASSERT_TRUE(FileNodes::makeFifo(fifo));
    const QString noStudents = h.folder.filePath(QStringLiteral("no-students.csv"));
    writeFileBytes(noStudents, "Quiz 1\r\n8\r\n");
    const QString noAssignment = h.folder.filePath(QStringLiteral("no-assignment.csv"));
    writeFileBytes(noAssignment, "Student,Homework\r\nAnn,8\r\n");
    const struct
    {
        QString file;
        // Whether the excused mark is asked for before the refusal. A file that cannot be read is
        // refused at once; one that reads but cannot be filled in is refused only after the mark
        // is given.
        bool asksMark;
        QString says;
    } cases[] = {
        {fifo, false, QStringLiteral("%1 could not be read: it is not a regular file").arg(fifo)},
        {noStudents, true, noStudents + QStringLiteral(" cannot be filled in: ")},
        {noAssignment, true, noAssignment + QStringLiteral(" cannot be filled in: ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ScriptedDialogService dialogs;
        // The same document and folder with a dialog service of its own, so that positions start
        // at 0 for each case and h.dialogs stays unused for the save failure below.
        CommandContext local{h.document,   h.figures, h.settings, h.printFont,
                             h.dialogFont, dialogs,   h.view,     h.folder.path(),
                             h.run,        h.files,   h.recovery};
        dialogs.expectOpenFile(c.file);
        if (c.asksMark)
            dialogs.expectInput(QStringLiteral("EX"));
        dialogs.expectMessage();
        fillGradebook(local);
        // The message follows the open dialog at 0 and, where the mark is asked for, the input at
        // 1.
        const ScriptedDialogService::Shown& shown = dialogs.shown(c.asksMark ? 2 : 1);
        EXPECT_EQ(shown.title, QStringLiteral("Fill In Error"));
        EXPECT_EQ(shown.icon, DialogService::Icon::Critical);
        // For the FIFO this is the whole message; for the other two only the part before the
        // reason.
        EXPECT_TRUE(shown.prompt.startsWith(c.says)) << shown.prompt.toStdString();
    }

    const QString unwritable = h.folder.filePath(QStringLiteral("no-folder/filled.csv"));
    h.dialogs.expectOpenFile(path)
        .expectInput(QStringLiteral("EX"))
        .expectPlan(true)
        .expectSaveFile(unwritable)
        .expectMessage();
    fillGradebook(h.context);
    // Position 4 comes after open, mark, plan and save. The teacher has accepted the plan by then,
    // so the failure shows up only when the file is written.
    EXPECT_TRUE(h.dialogs.shown(4).prompt.startsWith(
        QStringLiteral("The filled gradebook file could not be saved as %1: ").arg(unwritable)));
    EXPECT_FALSE(QFileInfo::exists(unwritable));
}

// "-filled" goes before the downloaded file's ending, in its folder.
TEST(FilledFileName, PutsFilledBeforeTheEnding)
{
    const struct
    {
        const char* downloaded;
        const char* offered;
    } cases[] = {
        {"/home/t/Downloads/Math 1 Grades.csv", "/home/t/Downloads/Math 1 Grades-filled.csv"},
        {"/d/grades.2026.CSV", "/d/grades.2026-filled.CSV"},
        {"/d/export", "/d/export-filled"},
        {"/d/.csv", "/d/.csv-filled"},
    };
    // Only the last ending counts and its case is kept, so "grades.2026.CSV" becomes
    // "grades.2026-filled.CSV". Without an ending "-filled" goes last, and so it does for ".csv",
    // where the leading dot begins the name and marks no ending.
    for (const auto& c : cases)
        EXPECT_EQ(filledFileName(QString::fromUtf8(c.downloaded)), QString::fromUtf8(c.offered))
            << c.downloaded;
}

} // namespace
