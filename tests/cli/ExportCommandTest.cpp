#include "CsvFixture.h"
#include "CsvText.h"
#include "FileSizeLimit.h"
#include "RecordBytes.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Every kind of cell (empty, whole, negative, real, "E", "e", texts with the
// delimiter, quotes and a line break, texts a spreadsheet would run as a
// formula), names with accents and commas, an empty alias.
const QByteArray everyKindOfCell = R"json({ "title": "Math - 2",
    "students": [ { "name": "Émile, Zoë", "alias": "EZ" },
                  { "name": "=HYPERLINK(\"x\")", "alias": "@me" },
                  { "name": "Ng, Al", "alias": "" } ],
    "assignments": [ { "name": "Quiz 1", "value": 10 }, { "name": "+Extra", "value": 5 },
                     { "name": "Notes", "value": 0 }, { "name": "Lab; part 2", "value": 20 } ],
    "scores": [
        [ { "kind": "int", "value": 8 }, { "kind": "real", "value": 7.25 },
          { "kind": "text", "value": "E" } ],
        [ { "kind": "real", "value": 0.1 }, { "kind": "int", "value": -2 }, { "kind": "empty" } ],
        [ { "kind": "text", "value": "late, \"twice\"\nagain" }, { "kind": "text", "value": "-3" },
          { "kind": "text", "value": "=1+1" } ],
        [ { "kind": "real", "value": 12.5 }, { "kind": "text", "value": "e" },
          { "kind": "int", "value": 20 } ] ] })json";

class ExportCommandTest : public CsvFixture
{
protected:
    QByteArray exported(const QString& sheet, const QStringList& options)
    {
        const QJsonObject printed =
            succeed(QStringList{"export", sheet, "--out", path("out.csv")} + options);
        EXPECT_EQ(printed,
                  (QJsonObject{{"file", path("out.csv")}, {"students", 3}, {"assignments", 4}}));
        return fileBytes(path("out.csv"));
    }
};

TEST_F(ExportCommandTest, WritesEveryKindOfCell)
{
    const QString sheet = buildSheet(everyKindOfCell);
    struct Case
    {
        QStringList options;
        QByteArray bytes;
    };
    const Case cases[] = {
        {{},
         "\xEF\xBB\xBF"
         "Student,Alias,Quiz 1,'+Extra,Notes,Lab; part 2,Points Earned,Points Possible,Percent,"
         "Grade,Rank\r\n"
         "Points Possible,,10,5,0,20,,,,,\r\n"
         "\"\xC3\x89mile, Zo\xC3\xAB\",EZ,8,0.1,\"late, "
         "\"\"twice\"\"\nagain\",12.5,20,35,57.1,F,2\r\n"
         "\"'=HYPERLINK(\"\"x\"\")\",'@me,7.25,-2,'-3,e,2,35,5.7,F,3\r\n"
         "\"Ng, Al\",,E,,'=1+1,20,20,25,80,C,1\r\n"},
        {{"--delimiter", "semicolon", "--decimal-comma"},
         "\xEF\xBB\xBF"
         "Student;Alias;Quiz 1;'+Extra;Notes;\"Lab; part 2\";Points Earned;Points Possible;Percent;"
         "Grade;Rank\r\n"
         "Points Possible;;10;5;0;20;;;;;\r\n"
         "\xC3\x89mile, Zo\xC3\xAB;EZ;8;0,1;\"late, \"\"twice\"\"\nagain\";12,5;20;35;57,1;F;2\r\n"
         "\"'=HYPERLINK(\"\"x\"\")\";'@me;7,25;-2;'-3;e;2;35;5,7;F;3\r\n"
         "Ng, Al;;E;;'=1+1;20;20;25;80;C;1\r\n"},
        {{"--delimiter", "tab"},
         "\xEF\xBB\xBF"
         "Student\tAlias\tQuiz 1\t'+Extra\tNotes\tLab; part 2\tPoints Earned\tPoints Possible\t"
         "Percent\tGrade\tRank\r\n"
         "Points Possible\t\t10\t5\t0\t20\t\t\t\t\t\r\n"
         "\xC3\x89mile, Zo\xC3\xAB\tEZ\t8\t0.1\t\"late, "
         "\"\"twice\"\"\nagain\"\t12.5\t20\t35\t57.1\tF\t2\r\n"
         "\"'=HYPERLINK(\"\"x\"\")\"\t'@me\t7.25\t-2\t'-3\te\t2\t35\t5.7\tF\t3\r\n"
         "Ng, Al\t\tE\t\t'=1+1\t20\t20\t25\t80\tC\t1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        EXPECT_EQ(exported(sheet, c.options), c.bytes);
    }
}

// A sheet without students is the two head lines; the figures follow the
// grading scale given.
TEST_F(ExportCommandTest, HeadLinesAndTheGradingScale)
{
    const QString empty = buildSheet(R"({ "title": "", "students": [],
        "assignments": [ { "name": "Quiz", "value": 10 } ], "scores": [ [] ] })",
                                     "empty");
    succeed({"export", empty, "--out", path("empty.csv")});
    EXPECT_EQ(fileBytes(path("empty.csv")),
              "\xEF\xBB\xBFStudent,Alias,Quiz,Points Earned,Points Possible,Percent,Grade,Rank\r\n"
              "Points Possible,,10,,,,,\r\n");

    const QString sheet =
        buildSheet(R"({ "title": "", "students": [ { "name": "Ann", "alias": "" } ],
        "assignments": [ { "name": "Quiz", "value": 10 } ],
        "scores": [ [ { "kind": "int", "value": 8 } ] ] })");
    writeFileBytes(path("GradingScale.qly"),
                   recordFile({int16Record(80), int16Record(70), int16Record(60), int16Record(50),
                               int16Record(40)}));
    succeed({"export", sheet, "--out", path("out.csv"), "--scale", path("GradingScale.qly")});
    EXPECT_TRUE(fileBytes(path("out.csv")).endsWith("Ann,,8,8,10,80,A,1\r\n"));
}

TEST_F(ExportCommandTest, FailuresLeaveNoFile)
{
    const QString sheet = buildSheet(everyKindOfCell);
    const QlytoolRun missing = runQlytool({"export", path("none.qly"), "--out", path("a.csv")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.startsWith(QStringLiteral("qlytool: %1: ").arg(path("none.qly"))));
    const QString unwritable = path("no-folder/a.csv");
    const QlytoolRun run = runQlytool({"export", sheet, "--out", unwritable});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("qlytool: %1: ").arg(unwritable)));
    EXPECT_FALSE(QFile::exists(path("a.csv")));
}

// A disk that takes only part of the file (here a limit on the size of
// files, which the run inherits) gives the system's reason, and the old file
// stays.
TEST_F(ExportCommandTest, AWriteCutShortSaysTheSystemsReason)
{
    const QString sheet = buildSheet(everyKindOfCell);
    writeFileBytes(path("out.csv"), "old");
    QlytoolRun run;
    {
        const FileSizeLimit limit(100);
        run = runQlytool({"export", sheet, "--out", path("out.csv")});
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("qlytool: %1: File too large\n").arg(path("out.csv")));
    EXPECT_EQ(fileBytes(path("out.csv")), "old");
}

// Sheets whose export must come back as they are: every kind of cell, two
// students of one name told apart by their aliases, two assignments of one
// name, names with blanks around them, a real number with more digits than
// its text, texts that look like numbers.
TEST_F(ExportCommandTest, ExportThenImportChangesNothing)
{
    const QString tricky = buildSheet(R"({ "title": "",
        "students": [ { "name": "Kim", "alias": "K1" }, { "name": "kim", "alias": "K2" },
                      { "name": " Lou ", "alias": "" }, { "name": "Points", "alias": "Possible" } ],
        "assignments": [ { "name": "Quiz", "value": 10 }, { "name": "Quiz", "value": 5 } ],
        "scores": [
            [ { "kind": "real", "value": 0.30000000000000004 }, { "kind": "text", "value": "7.50" },
              { "kind": "text", "value": " 8" }, { "kind": "real", "value": 1234567.891 } ],
            [ { "kind": "int", "value": 0 }, { "kind": "empty" }, { "kind": "real", "value": 8 },
              { "kind": "text", "value": "'quoted" } ] ] })",
                                      "tricky");
    const QString every = buildSheet(everyKindOfCell);
    const QJsonObject nothingToDo = parseJson(R"({ "studentsAdded": [], "assignmentsAdded": [],
        "scoresSet": 0, "scoresChanged": [], "refused": [], "idsSet": 0,
        "ignoredColumns": ["Points Earned", "Points Possible", "Percent", "Grade", "Rank"] })");
    const QStringList variants[] = {{},
                                    {"--delimiter", "semicolon"},
                                    {"--delimiter", "semicolon", "--decimal-comma"},
                                    {"--delimiter", "tab"},
                                    {"--decimal-comma"}};
    for (const QString& sheet : {tricky, every}) {
        for (const QStringList& options : variants) {
            SCOPED_TRACE((sheet + u' ' + options.join(u' ')).toStdString());
            succeed(QStringList{"export", sheet, "--out", path("out.csv")} + options);
            const QJsonObject plan =
                succeed({"import", sheet, path("out.csv"), "--out", path("back.qly")});
            EXPECT_EQ(plan, nothingToDo);
            EXPECT_EQ(dump(path("back.qly")), dump(sheet));
        }
    }
}

// The export opens in LibreOffice Calc as meant: converting it to CSV there
// gives back every field, accents and formula guards included (a formula
// would have been replaced by its value). Calc writes its numbers with a
// point, so numbers it took for text would show as written with a comma.
TEST_F(ExportCommandTest, LibreOfficeReadsTheExport)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed; apt-get install "
                        "libreoffice-calc to run this test";
    const QString sheet = buildSheet(everyKindOfCell);
    struct Case
    {
        QStringList options;
        QString filter; // separator, text delimiter ", UTF-8, from line 1, number language
        QStringList calcWrites;
    };
    const Case cases[] = {
        {{}, QStringLiteral("44,34,76,1,,1033"), {}},
        {{"--delimiter", "semicolon", "--decimal-comma"},
         QStringLiteral("59,34,76,1,,1031"),
         {"--delimiter", "semicolon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        const QByteArray expectedBytes = exported(sheet, c.calcWrites);
        exported(sheet, c.options);
        QProcess process;
        process.start(soffice, {"-env:UserInstallation=file://" + path("profile"), "--headless",
                                "--infilter=CSV:" + c.filter, "--convert-to",
                                "csv:Text - txt - csv (StarCalc):" + c.filter, "--outdir",
                                path("calc"), path("out.csv")});
        ASSERT_TRUE(process.waitForFinished(120000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

        Csv::Table expected;
        Csv::Table calc;
        QString error;
        ASSERT_TRUE(Csv::readTable(expectedBytes, expected, &error)) << error.toStdString();
        ASSERT_TRUE(Csv::readTable(fileBytes(path("calc/out.csv")), calc, &error))
            << error.toStdString();
        ASSERT_EQ(calc.size(), expected.size());
        for (qsizetype r = 0; r < calc.size(); ++r)
            EXPECT_EQ(calc.fields(r), expected.fields(r)) << "line " << r + 1;
    }
}

} // namespace
