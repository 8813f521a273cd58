/*
 * Runs qlytool's fill command, which writes a sheet's scores into a gradebook CSV, and checks the
 * printed plan, the bytes written and the error messages. The good cases come from folders of test
 * data, so a new case needs no code; the refused ones are listed in the test itself. Tests build a
 * sheet in the temporary folder, run the tool through succeed or runQlytool, and then look at the
 * output path. A check that nothing was written holds only while no earlier run has left a file
 * there.
 */
#include "CsvFixture.h"
#include "FileNodes.h"

#include <QDir>
#include <QFile>

namespace {

using FillCommandTest = CsvFixture;

// Every folder of tests/data/fill is one fill: sheet.json is the sheet,
// sheet.roster.json (when there is one) its roster, gradebook.csv the file a
// learning system exported, filled.csv the file written, byte for byte,
// plan.json what is printed (without "file"), args.txt further arguments,
// one a line. A dry run prints the same with "file": null and writes
// nothing; the gradebook itself is never written.
TEST_F(FillCommandTest, TableOfGradebookFiles)
{
    const QDir cases(QStringLiteral(QUILLERY_TEST_DATA "/fill"));
    const QStringList names = cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A wrong data path gives an empty list, and the loop would then pass without testing
    // anything.
    ASSERT_GE(names.size(), 5);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QDir folder(cases.filePath(name));
        // The cases share one folder, and the roster is found by its name beside the sheet, so one
        // left by the previous case would be used for this one.
        QFile::remove(path("sheet.roster.json"));
        const QString sheet = buildSheet(fileBytes(folder.filePath(QStringLiteral("sheet.json"))));
        const QString roster = folder.filePath(QStringLiteral("sheet.roster.json"));
        if (QFile::exists(roster))
            writeFileBytes(path("sheet.roster.json"), fileBytes(roster));
        const QString gradebook = folder.filePath(QStringLiteral("gradebook.csv"));
        const QByteArray downloaded = fileBytes(gradebook);
        // Splitting at line breaks keeps an argument with blanks whole, and skipping empty parts
        // keeps the last line break from adding an empty argument.
        QStringList extra =
            QString::fromUtf8(fileBytes(folder.filePath(QStringLiteral("args.txt"))))
                .split(u'\n', Qt::SkipEmptyParts);
        QJsonObject plan = parseJson(fileBytes(folder.filePath(QStringLiteral("plan.json"))));
        // This has to come before "file" is inserted, after which the plan is never empty.
        ASSERT_FALSE(plan.isEmpty());

        plan.insert(QStringLiteral("file"), QJsonValue::Null);
        // The dry run has an output name of its own, so the check below cannot be confused by a
        // file that a real run wrote.
        EXPECT_EQ(
            succeed(QStringList{"fill", sheet, gradebook, "--out", path("dry.csv"), "--dry-run"} +
                    extra),
            plan);
        EXPECT_FALSE(QFile::exists(path("dry.csv")));

        plan.insert(QStringLiteral("file"), path("filled.csv"));
        EXPECT_EQ(
            succeed(QStringList{"fill", sheet, gradebook, "--out", path("filled.csv")} + extra),
            plan);
        EXPECT_EQ(fileBytes(path("filled.csv")),
                  existingFileBytes(folder.filePath(QStringLiteral("filled.csv"))));
        EXPECT_EQ(fileBytes(gradebook), downloaded);
    }
}

// The filled file filled again is the same file: every field already holds
// what would be written.
TEST_F(FillCommandTest, FillingTwiceChangesNothingMore)
{
    const QDir folder(QStringLiteral(QUILLERY_TEST_DATA "/fill/canvas"));
    const QString sheet = buildSheet(fileBytes(folder.filePath(QStringLiteral("sheet.json"))));
    writeFileBytes(path("sheet.roster.json"),
                   fileBytes(folder.filePath(QStringLiteral("sheet.roster.json"))));
    const QString filled = folder.filePath(QStringLiteral("filled.csv"));

    const QJsonObject plan = succeed({"fill", sheet, filled, "--out", path("again.csv")});
    // The default of -1 makes a plan without "filled" fail; with the usual default of 0 it would
    // pass.
    EXPECT_EQ(plan.value(QStringLiteral("filled")).toInt(-1), 0);
    EXPECT_EQ(plan.value(QStringLiteral("unchanged")).toInt(), 6);
    EXPECT_EQ(fileBytes(path("again.csv")), fileBytes(filled));
}

// A file that cannot be filled is one line on standard error, saying what
// was expected, and nothing is written.
TEST_F(FillCommandTest, RefusedFiles)
{
    const QString sheet = buildSheet(R"({ "title": "",
        "students": [ { "name": "Lee, Ann", "alias": "" } ],
        "assignments": [ { "name": "Quiz 1", "value": 10 } ],
        "scores": [ [ { "kind": "text", "value": "E" } ] ] })");
    // Serves the one case that needs a sheet without assignments; its own name keeps it apart from
    // the first sheet.
    const QString bare = buildSheet(R"({ "title": "", "students": [],
        "assignments": [], "scores": [] })",
                                    QStringLiteral("bare"));
    // Counting from 0 through 32767 gives 32768 students, one more than the limit.
    QByteArray crowd = "Name,Quiz 1\r\n";
    for (int i = 0; i <= 32767; ++i)
        crowd += "S" + QByteArray::number(i) + ",\r\n";
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* says;
        // Left empty, these two mean no further arguments and the sheet built first.
        QStringList extra = {};
        QString sheet = {};
    };
    // The byte E9 before a line break is not valid UTF-8, so the last file is taken as
    // Windows-1252, which has no check mark. The mark is needed because the sheet's score is "E"
    // and --excused replaces its text. That case also shows "Ann Lee" in the file matching "Lee,
    // Ann" in the sheet.
    const Case cases[] = {
        {"empty.csv", QByteArray(), "the file is empty; expected a head line"},
        {"blank.csv", "\xEF\xBB\xBF\r\n,,\r\n", "the file is empty; expected a head line"},
        {"sheet.csv", fileBytes(sheet), "not a CSV text file"},
        {"open-quote.csv", "Name,Quiz 1\r\n\"Ann\r\n", "is never closed; expected a double quote"},
        {"no-name.csv", "Section,Quiz 1\r\nA,8\r\n",
         "no column names the students; expected a head line (line 1) with a Student, Name"},
        {"no-assignment.csv", "Student,Quiz 2\r\nAnn Lee,8\r\n",
         "no column is one of the sheet's assignments; expected a head such as \u201cQuiz 1\u201d, "
         "\u201cQuiz 1 (48213)\u201d"},
        {"no-assignment.csv",
         "Student,Quiz 1\r\nAnn Lee,8\r\n",
         "the sheet has no assignments; expected a sheet with the assignments",
         {},
         bare},
        {"crowd.csv", crowd, "the file has more than 32767 lines of students"},
        {"windows-1252.csv",
         "Student,Quiz 1\r\nAnn Lee,\xE9\r\n",
         "the file is in Windows-1252, which cannot hold \u201c\u2713\u201d (the score of "
         "\u201cLee, Ann\u201d on \u201cQuiz 1\u201d)",
         {"--excused", QStringLiteral(u"\u2713")}},
    };
    for (const Case& c : cases) {
        // The expected message labels the case, since two cases share a file name.
        SCOPED_TRACE(c.says);
        const QString csv = path(QLatin1StringView(c.name));
        writeFileBytes(csv, c.bytes);
        const QlytoolRun run = runQlytool(QStringList{"fill", c.sheet.isEmpty() ? sheet : c.sheet,
                                                      csv, "--out", path("out.csv")} +
                                          c.extra);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("qlytool: %1: ").arg(csv)))
            << run.err.toStdString();
        // Some expected texts hold curly quotes and a check mark, so they are read as UTF-8, not
        // Latin-1.
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1);
        EXPECT_FALSE(QFile::exists(path("out.csv")));
    }

    // The same excused text fits a UTF-8 file.
    writeFileBytes(path("utf8.csv"), "Student,Quiz 1\r\nAnn Lee,\r\n");
    succeed({"fill", sheet, path("utf8.csv"), "--out", path("out.csv"), "--excused",
             QStringLiteral(u"\u2713")});
    EXPECT_EQ(fileBytes(path("out.csv")), "Student,Quiz 1\r\nAnn Lee,\xE2\x9C\x93\r\n");
    // The checks below expect no output file, so the one from this successful run has to go first.
    QFile::remove(path("out.csv"));

    // What is not a regular file, or is too large, is not read.
    const QString fifo = path("fifo.csv");
    // Opening a FIFO for reading normally blocks until something writes to it, so the tool must
    // refuse it by its kind, or this run would hang.
    ASSERT_TRUE(FileNodes::makeFifo(fifo));
    QFile huge(path("huge.csv"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte over the limit: 64 MiB is 67108864 bytes, and this is 67108865. Resizing sets the
    // length without writing that much data from here.
    ASSERT_TRUE(huge.resize(64 * 1024 * 1024 + 1));
    huge.close();
    const struct
    {
        QString file;
        const char* says;
    } unread[] = {{fifo, "not a regular file"},
                  {path("huge.csv"), "the file is larger than 64 MiB"},
                  {path("none.csv"), "No such file"}};
    for (const auto& c : unread) {
        SCOPED_TRACE(c.says);
        const QlytoolRun run = runQlytool({"fill", sheet, c.file, "--out", path("out.csv")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("qlytool: %1: ").arg(c.file)));
        EXPECT_TRUE(run.err.contains(QLatin1StringView(c.says))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("out.csv")));
    }
}

} // namespace
