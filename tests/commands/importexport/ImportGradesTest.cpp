#include "ImportGrades.h"
#include "CommandHarness.h"
#include "GradeImport.h"

#include <QFile>

namespace {

using Kind = ScriptedDialogService::Kind;
using Section = DialogService::PlanSection;

class ImportGradesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.build({{QStringLiteral("Ann"), QStringLiteral("A")},
                 {QStringLiteral("Bob"), QStringLiteral("B")}},
                {{QStringLiteral("Quiz 1"), 10}});
        h.sheet().setScore(0, 0, ScoreCell::whole(8));
    }

    QString writeCsv(const QByteArray& bytes)
    {
        const QString path = h.folder.filePath(QStringLiteral("grades.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    CommandHarness h;
};

// Ann's 8 becomes 9, Bob's empty field keeps his 0, Cara is new, the
// Project column comes with its points, Extra has none, and a line for
// Ann again is refused with the first.
const QByteArray grades = "Student,Alias,Quiz 1,Project,Extra\r\n"
                          "Points Possible,,10,50,\r\n"
                          "Ann,A,9,40,1\r\n"
                          "Bob,B,,45,2\r\n"
                          "Cara,C,7,,3\r\n"
                          "Ann,A,10,,\r\n";

TEST_F(ImportGradesTest, ShowsThePlanBeforeAnythingChanges)
{
    const QString path = writeCsv(grades);
    h.dialogs.expectOpenFile(path).expectWait().expectPlan(false);

    const GradeSheet before = h.sheet();
    importGrades(h.context);

    const ScriptedDialogService::Shown& open = h.dialogs.shown(0);
    EXPECT_EQ(open.title, QStringLiteral("Import Students or Grades"));
    EXPECT_EQ(open.filter, QStringLiteral("CSV file|*.csv|Text file|*.txt|All files|*"));
    EXPECT_EQ(open.folder, h.folder.path() + QStringLiteral("/Grades/"));

    // The file is read and planned away from the window, which shows how far.
    const ScriptedDialogService::Shown& wait = h.dialogs.shown(1);
    EXPECT_EQ(wait.title, QStringLiteral("Import Students or Grades"));
    EXPECT_EQ(wait.prompt, QStringLiteral("Reading grades.csv..."));
    EXPECT_EQ(wait.percentDone, 100);

    const ScriptedDialogService::Shown& plan = h.dialogs.shown(2);
    EXPECT_EQ(plan.kind, Kind::Plan);
    EXPECT_EQ(plan.title, QStringLiteral("Import Plan"));
    EXPECT_EQ(plan.defaultText, QStringLiteral("Import"));
    EXPECT_EQ(plan.prompt, QStringLiteral("Importing \u201cgrades.csv\u201d:\n"
                                          "1 student and 1 assignment will be added.\n"
                                          "2 scores will be set, 0 of them changed.\n"
                                          "2 lines are refused.\n"
                                          "1 column is not read.\n"
                                          "Import changes the sheet; Cancel leaves it as it is."));
    ASSERT_EQ(plan.sections.size(), 6u);
    const QString refusal =
        QStringLiteral("lines 3 and 6 are for the same student \u201cAnn\u201d; "
                       "none of them is imported");
    const std::vector<std::pair<QString, QStringList>> expected = {
        {QStringLiteral("Students added"), {QStringLiteral("Cara")}},
        {QStringLiteral("Assignments added"), {QStringLiteral("Project (50 points)")}},
        {QStringLiteral("Scores that change"), {}},
        {QStringLiteral("Texts that count as 0 points"), {}},
        {QStringLiteral("Lines refused"),
         {QStringLiteral("Line 3: ") + refusal, QStringLiteral("Line 6: ") + refusal}},
        {QStringLiteral("Columns not read"), {QStringLiteral("Extra")}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(plan.sections[i].heading, expected[i].first);
        EXPECT_EQ(plan.sections[i].lines, expected[i].second) << i;
    }

    // Cancel changes nothing at all.
    EXPECT_EQ(h.sheet(), before);
    EXPECT_FALSE(h.document.unsavedChanges);
    EXPECT_TRUE(h.view.calls().isEmpty());
}

// Under weighted categories the plan says that the assignments added count
// in none until the teacher gives them one; they come without, and the
// sheet's assignments keep theirs.
TEST_F(ImportGradesTest, UnderWeightedCategoriesAddedAssignmentsHaveNone)
{
    h.document.policy =
        GradingPolicy{BlankCells::Zero, {{"Quizzes", 1, 0}}, {{"Quiz 1", "Quizzes"}}};
    const QString path = writeCsv(grades);
    h.dialogs.expectOpenFile(path).expectWait().expectPlan(true).expectWait();

    importGrades(h.context);

    EXPECT_EQ(
        h.dialogs.shown(2).prompt.split(u'\n').value(2),
        QStringLiteral("Each assignment added is counted in no category until you give it one."));
    ASSERT_EQ(h.sheet().assignmentCount(), 2);
    EXPECT_EQ(matchPolicy(*h.document.policy, h.sheet()).categoryOf, (std::vector<int>{0, -1}));
}

// A text that counts as 0 points ("absent", "8/10") is listed apart from
// the ordinary scores, with the score it replaces; "EX" excuses.
TEST_F(ImportGradesTest, ThePlanListsTextsThatCountAsZeroApart)
{
    const QString path = writeCsv("Student,Quiz 1,Lab\r\n"
                                  "Points Possible,10,5\r\n"
                                  "Ann,absent,EX\r\n"
                                  "Bob,EX,8/10\r\n"
                                  "Cara,7,n/a\r\n");
    h.dialogs.expectOpenFile(path).expectWait().expectPlan(false);
    importGrades(h.context);

    const ScriptedDialogService::Shown& plan = h.dialogs.shown(2);
    EXPECT_TRUE(
        plan.prompt.contains(QStringLiteral("6 scores will be set, 2 of them changed.\n"
                                            "3 of them are texts that count as 0 points.\n")))
        << plan.prompt.toStdString();
    ASSERT_EQ(plan.sections.size(), 6u);
    EXPECT_EQ(plan.sections[2].lines, QStringList{QStringLiteral("Bob, Quiz 1: 0 \u2192 E")});
    EXPECT_EQ(plan.sections[3].heading, QStringLiteral("Texts that count as 0 points"));
    EXPECT_EQ(plan.sections[3].lines,
              (QStringList{QStringLiteral("Ann, Quiz 1: \u201cabsent\u201d (was 8)"),
                           QStringLiteral("Bob, Lab: \u201c8/10\u201d"),
                           QStringLiteral("Cara, Lab: \u201cn/a\u201d")}));
}

TEST_F(ImportGradesTest, ImportMergesAsPlannedAndRedraws)
{
    const QString path = writeCsv(grades);
    h.dialogs.expectOpenFile(path).expectWait().expectPlan(true).expectWait();

    // What qlytool import would make of the same sheet and file.
    GradeSheet expected = h.sheet();
    Roster roster;
    auto table = std::make_shared<Csv::Table>();
    ImportPlan plan;
    QString error;
    ASSERT_TRUE(Csv::readTable(grades, *table, &error));
    ASSERT_TRUE(planImport(expected, roster, table, plan, &error));
    applyImport(expected, roster, plan);

    importGrades(h.context);

    EXPECT_EQ(h.sheet(), expected);
    EXPECT_EQ(h.sheet().studentCount(), 3);
    EXPECT_EQ(h.sheet().assignmentCount(), 2);
    EXPECT_TRUE(h.document.unsavedChanges);
    EXPECT_EQ(h.view.calls(), (QStringList{"setStudentScrollMaximum 3",
                                           "setAssignmentScrollMaximum 2", "refreshSheet"}));

    // A changed score is listed with its old and new value.
    h.dialogs.verify();
    const QString second = writeCsv("Student,Quiz 1\r\nCara,6\r\nBob,\r\n");
    h.dialogs.expectOpenFile(second).expectWait().expectPlan(true).expectWait();
    importGrades(h.context);
    const ScriptedDialogService::Shown& shown = h.dialogs.shown(6);
    EXPECT_EQ(shown.sections[2].lines, QStringList{QStringLiteral("Cara, Quiz 1: 7 \u2192 6")});
}

// Cancelled while the file is read or while it is merged, the import ends
// without a word and the sheet is as it was.
TEST_F(ImportGradesTest, CancelLeavesTheSheetAsItWas)
{
    const QString path = writeCsv(grades);
    const GradeSheet before = h.sheet();
    h.dialogs.expectOpenFile(path).expectWaitCancelled();
    importGrades(h.context);
    h.dialogs.expectOpenFile(path).expectWait().expectPlan(true).expectWaitCancelled();
    importGrades(h.context);
    EXPECT_EQ(h.dialogs.shown().size(), 6u);
    EXPECT_EQ(h.dialogs.shown(5).prompt, QStringLiteral("Importing grades.csv..."));
    EXPECT_EQ(h.sheet(), before);
    EXPECT_FALSE(h.document.unsavedChanges);
    EXPECT_TRUE(h.view.calls().isEmpty());
}

// School IDs and e-mails go to the document's roster; the aliases, which a
// posted class list may show, stay as they were.
TEST_F(ImportGradesTest, IdsGoToTheRosterNotToTheAliases)
{
    const QString path =
        writeCsv("Student,Student ID,Email,Quiz 1\r\nAnn,S1,ann@example.org,9\r\nDee,S4,,7\r\n");
    h.dialogs.expectOpenFile(path).expectWait().expectPlan(true).expectWait();

    importGrades(h.context);

    ASSERT_EQ(h.sheet().studentCount(), 3);
    EXPECT_EQ(h.sheet().studentAlias(0), QStringLiteral("A"));
    EXPECT_EQ(h.sheet().studentName(2), QStringLiteral("Dee"));
    EXPECT_EQ(h.sheet().studentAlias(2), QString());
    EXPECT_EQ(
        h.document.roster.contacts(h.sheet()),
        (std::vector<StudentContact>{{QStringLiteral("S1"), QStringLiteral("ann@example.org")},
                                     StudentContact(),
                                     {QStringLiteral("S4"), QString()}}));
}

// A roster that changes nothing but the IDs and e-mails still changes the
// document: the plan says so, and it is marked as changed, to be saved.
TEST_F(ImportGradesTest, AnImportOfIdsAloneIsAChange)
{
    const QString path = writeCsv("Student,Student ID\r\nAnn,S1\r\nBob,S2\r\n");
    h.dialogs.expectOpenFile(path).expectWait().expectPlan(true).expectWait();
    const GradeSheet before = h.sheet();

    importGrades(h.context);

    EXPECT_EQ(h.sheet(), before);
    EXPECT_TRUE(h.document.unsavedChanges);
    EXPECT_EQ(h.document.roster.contacts(h.sheet()),
              (std::vector<StudentContact>{{QStringLiteral("S1"), QString()},
                                           {QStringLiteral("S2"), QString()}}));
    EXPECT_EQ(h.dialogs.shown(2).prompt,
              QStringLiteral("Importing \u201cgrades.csv\u201d:\n"
                             "The school IDs or e-mails of 2 students will be set.\n"
                             "Import changes the sheet; Cancel leaves it as it is."));
}

// A file that cannot be read or imported is told, with what was expected;
// the sheet stays as it was and no plan is shown.
TEST_F(ImportGradesTest, RefusedFilesAreToldAndChangeNothing)
{
    struct Case
    {
        QByteArray bytes;
        QString says;
    };
    const Case cases[] = {
        {"ID,Quiz 1\r\n7,8\r\n",
         QStringLiteral("cannot be imported: no column names the students; expected a head line "
                        "with a Student, Name, Student Name or Full Name column, or with a Last "
                        "Name and a First Name column.")},
        {QByteArray(), QStringLiteral("cannot be imported: the file is empty; expected")},
        {QByteArray("\0\1", 2), QStringLiteral("cannot be imported: this is not a CSV text file")},
    };
    const GradeSheet before = h.sheet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says.toStdString());
        ScriptedDialogService dialogs;
        CommandContext local{h.document,   h.figures, h.settings, h.printFont,
                             h.dialogFont, dialogs,   h.view,     h.folder.path(),
                             h.run,        h.files,   h.recovery};
        const QString path = writeCsv(c.bytes);
        dialogs.expectOpenFile(path).expectWait().expectMessage();
        importGrades(local);
        const ScriptedDialogService::Shown& shown = dialogs.shown(2);
        EXPECT_EQ(shown.title, QStringLiteral("Import Error"));
        EXPECT_EQ(shown.icon, DialogService::Icon::Critical);
        EXPECT_TRUE(shown.prompt.startsWith(path + u' ')) << shown.prompt.toStdString();
        EXPECT_TRUE(shown.prompt.contains(c.says)) << shown.prompt.toStdString();
    }
    h.dialogs.expectOpenFile(h.folder.filePath(QStringLiteral("missing.csv")))
        .expectWait()
        .expectMessage();
    importGrades(h.context);
    EXPECT_TRUE(h.dialogs.shown(2).prompt.contains(u"could not be read"));

    h.dialogs.expectOpenFile(QString()); // the file dialog cancelled
    importGrades(h.context);
    EXPECT_EQ(h.dialogs.shown().size(), 4u);

    // A file larger than an import reads is refused, with the limit.
    const QString large = h.folder.filePath(QStringLiteral("large.csv"));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize((qint64(64) << 20) + 1)); // sparse: nothing is written
    file.close();
    h.dialogs.expectOpenFile(large).expectWait().expectMessage();
    importGrades(h.context);
    EXPECT_EQ(h.dialogs.shown(6).prompt,
              large + QStringLiteral(" could not be read: the file is larger than 64 MiB, the "
                                     "most an import reads; split it into smaller files"));

    EXPECT_EQ(h.sheet(), before);
    EXPECT_FALSE(h.document.unsavedChanges);
    EXPECT_TRUE(h.view.calls().isEmpty());
}

} // namespace
