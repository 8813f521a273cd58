#include "CsvFixture.h"

#include <QDir>

#include <sys/stat.h>

namespace {

using ImportCommandTest = CsvFixture;

// Every folder of tests/data/import is one import: sheet.json is the sheet
// before, input.csv the file, plan.json the plan printed and result.json the
// sheet after; sheet.roster.json, when there is one, is the roster beside the
// sheet before, and result.roster.json the roster written beside the new
// sheet (without it, none is written). A dry run prints the same plan and
// writes nothing.
TEST_F(ImportCommandTest, TableOfImportFiles)
{
    const QDir cases(QStringLiteral(QUILLERY_TEST_DATA "/import"));
    const QStringList names = cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_GE(names.size(), 12);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QDir folder(cases.filePath(name));
        QFile::remove(path("sheet.roster.json"));
        QFile::remove(path("new.roster.json"));
        const QString sheet = buildSheet(fileBytes(folder.filePath(QStringLiteral("sheet.json"))));
        const QString rosterBefore = folder.filePath(QStringLiteral("sheet.roster.json"));
        if (QFile::exists(rosterBefore))
            writeFileBytes(path("sheet.roster.json"), fileBytes(rosterBefore));
        const QByteArray before = fileBytes(sheet);
        const QString csv = folder.filePath(QStringLiteral("input.csv"));
        const QJsonObject plan = parseJson(fileBytes(folder.filePath(QStringLiteral("plan.json"))));
        ASSERT_FALSE(plan.isEmpty());

        EXPECT_EQ(succeed({"import", sheet, csv, "--out", path("dry.qly"), "--dry-run"}), plan);
        EXPECT_FALSE(QFile::exists(path("dry.qly")));
        EXPECT_FALSE(QFile::exists(path("dry.roster.json")));

        EXPECT_EQ(succeed({"import", sheet, csv, "--out", path("new.qly")}), plan);
        EXPECT_EQ(fileBytes(sheet), before);
        EXPECT_EQ(dump(path("new.qly")),
                  parseJson(fileBytes(folder.filePath(QStringLiteral("result.json")))));
        const QString rosterAfter = folder.filePath(QStringLiteral("result.roster.json"));
        if (QFile::exists(rosterAfter)) {
            EXPECT_EQ(parseJson(fileBytes(path("new.roster.json"))),
                      parseJson(fileBytes(rosterAfter)));
        } else {
            EXPECT_FALSE(QFile::exists(path("new.roster.json")));
        }
    }
}

// The output may be the sheet itself.
TEST_F(ImportCommandTest, WritesOverTheSheetItself)
{
    const QString sheet = buildSheet(R"({ "title": "", "students": [],
        "assignments": [ { "name": "Quiz", "value": 10 } ], "scores": [ [] ] })");
    writeFileBytes(path("roster.csv"), "Name,Quiz\r\nAnn,9\r\n");

    succeed({"import", sheet, path("roster.csv"), "--out", sheet});

    EXPECT_EQ(dump(sheet), parseJson(R"({ "title": "",
        "students": [ { "name": "Ann", "alias": "" } ],
        "assignments": [ { "name": "Quiz", "value": 10 } ],
        "scores": [ [ { "kind": "int", "value": 9 } ] ] })"));
}

// An import that changes nothing, into the sheet's own file, leaves that file
// as it is (the very file, not one saved over it); into another file it
// writes the sheet.
TEST_F(ImportCommandTest, AnImportThatChangesNothingLeavesItsOwnSheetAlone)
{
    const QString sheet =
        buildSheet(R"({ "title": "", "students": [ { "name": "Ann", "alias": "" } ],
        "assignments": [ { "name": "Quiz", "value": 10 } ],
        "scores": [ [ { "kind": "int", "value": 9 } ] ] })");
    writeFileBytes(path("same.csv"), "Name,Quiz\r\nAnn,9\r\n");
    const auto inode = [](const QString& file) {
        struct stat status
        {
        };
        EXPECT_EQ(stat(QFile::encodeName(file).constData(), &status), 0);
        return status.st_ino;
    };
    const auto before = inode(sheet);

    const QJsonObject plan = succeed({"import", sheet, path("same.csv"), "--out", sheet});

    EXPECT_EQ(plan.value(QStringLiteral("scoresSet")).toInt(-1), 0);
    EXPECT_EQ(inode(sheet), before);
    succeed({"import", sheet, path("same.csv"), "--out", path("copy.qly")});
    EXPECT_EQ(fileBytes(path("copy.qly")), fileBytes(sheet));
}

// A file that cannot be imported at all is one line on standard error,
// saying what was expected, and no output file.
TEST_F(ImportCommandTest, RefusedFiles)
{
    const QString sheet = buildSheet(R"({ "title": "", "students": [],
        "assignments": [], "scores": [] })");
    QByteArray crowd = "Name\r\n";
    for (int i = 0; i <= 32767; ++i)
        crowd += "S" + QByteArray::number(i) + "\r\n";
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* says;
    };
    const Case cases[] = {
        {"empty.csv", QByteArray(), "the file is empty; expected a head line"},
        {"blank.csv", "\xEF\xBB\xBF \r\n,,\r\n", "the file is empty; expected a head line"},
        {"sheet.csv", fileBytes(sheet), "not a CSV text file"},
        {"no-name.csv", "ID,Quiz 1\r\n7,8\r\n", "expected a head line with a Student, Name"},
        {"last-only.csv", "Last Name,ID\r\nSmith,7\r\n", "or with a Last Name and a First Name"},
        {"open-quote.csv", "Name\r\n\"Ann\r\n", "is never closed; expected a double quote"},
        {"crowd.csv", crowd, "the import would give the sheet 32768 students"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString csv = path(QLatin1StringView(c.name));
        writeFileBytes(csv, c.bytes);
        const QlytoolRun run = runQlytool({"import", sheet, csv, "--out", path("new.qly")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("qlytool: %1: ").arg(csv)))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1StringView(c.says))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1);
        EXPECT_FALSE(QFile::exists(path("new.qly")));
    }

    const QlytoolRun missing = runQlytool({"import", sheet, path("none.csv"), "--out", sheet});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.startsWith(QStringLiteral("qlytool: %1: ").arg(path("none.csv"))));
    const QlytoolRun folder = runQlytool({"import", sheet, m_dir.path(), "--out", sheet});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_TRUE(folder.err.contains(u"not a regular file")) << folder.err.toStdString();

    // Over the ceiling: refused before it is read (the file is sparse, so
    // making it writes nothing), naming the limit.
    QFile large(path("large.csv"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    ASSERT_TRUE(large.resize((qint64(64) << 20) + 1));
    large.close();
    const QlytoolRun over = runQlytool({"import", sheet, large.fileName(), "--out", sheet});
    EXPECT_EQ(over.exitCode, 1);
    EXPECT_TRUE(over.out.isEmpty());
    EXPECT_EQ(over.err, QStringLiteral("qlytool: %1: the file is larger than 64 MiB, the most an "
                                       "import reads; split it into smaller files\n")
                            .arg(large.fileName()));
}

} // namespace
