/*
 * Runs qlytool build as a process of its own on sheet JSON and checks the exit status, standard
 * error and the bytes of the sheet file it writes. Small builders put the JSON together, and the
 * record helpers give the expected file or the one to start from; dump serves as the way back, so
 * sheets can go round in both directions. Refusals are checked from two sides: the message names
 * the file at fault, and the output path is afterwards as it was before.
 */
#include "FileNodes.h"
#include "QlytoolProcess.h"
#include "RecordBytes.h"
#include "SmallDisk.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class BuildCommandTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Writes to the same in.json each time, so a second call overwrites the first input; a test
    // that needs two inputs at once has to put one elsewhere.
    QString writeJson(const QByteArray& text)
    {
        const QString file = path("in.json");
        writeFileBytes(file, text);
        return file;
    }
    QTemporaryDir m_dir;
};

const char oneStudentJson[] = R"({
    "title": "Math",
    "students": [ { "name": "Ann", "alias": "A" } ],
    "assignments": [ { "name": "Quiz", "value": 10 } ],
    "scores": [ [ { "kind": "int", "value": 8 } ] ] })";

TEST_F(BuildCommandTest, WritesTheRecordsOfSave)
{
    const QString out = path("math.qly");
    const QlytoolRun run = runQlytool({"build", writeJson(oneStudentJson), out});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    // Two counts, the title, one cell, the student's name and alias, and the assignment's name and
    // value: 2 + 1 + 1 + 2 + 2 = 8.
    EXPECT_EQ(run.json()["records"].toInt(), 8);
    EXPECT_TRUE(sameMeaningfulBytes(fileBytes(out), oneStudentSheet(taggedWhole(8))))
        << fileBytes(out).toHex().toStdString();
}

// Without students and assignments just the two counts and the title remain.
TEST_F(BuildCommandTest, EmptySheetIsThreeRecords)
{
    const QString out = path("empty.qly");
    const QlytoolRun run = runQlytool(
        {"build", writeJson(R"({"title": "", "students": [], "assignments": [], "scores": []})"),
         out});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(
        sameMeaningfulBytes(fileBytes(out), {taggedWhole(0), taggedWhole(0), textRecord("")}));
}

// Two students, three assignments, every kind of cell, doubles whose
// shortest text is long, and texts outside ASCII; the padding is garbage.
std::vector<QByteArray> mixedSheet()
{
    // The order of the file: the number of students and of assignments, the title, the cells
    // assignment by assignment with one for each student, then name and alias of each student,
    // then name and value of each assignment: 2 + 1 + 6 + 4 + 6 = 19 records. "Fran\xE7" is split
    // from "ais" because a \x escape takes in every hex digit that follows, and the a is one.
    return {
        taggedWhole(2),
        taggedWhole(3),
        textRecord("Fran\xE7"
                   "ais - 2"),
        taggedWhole(8), // assignment 1
        taggedReal(0.1 + 0.2),
        taggedText("E"), // assignment 2
        taggedEmpty(),
        taggedReal(1.0 / 3.0), // assignment 3
        taggedReal(5e-324),
        textRecord("Ng\xFC"
                   "yen, Lan"),
        textRecord("Lan"),
        textRecord(""),
        textRecord("\x80"
                   "x"),
        textRecord("Essay"),
        int16Record(100),
        textRecord("Bonus"),
        int16Record(0),
        textRecord("Lab \xBD"),
        int16Record(-32768),
    };
}

TEST_F(BuildCommandTest, DumpThenBuildKeepsTheMeaningfulBytes)
{
    const std::vector<QByteArray> records = mixedSheet();
    writeFileBytes(path("mixed.qly"), recordFile(records, '\xAA'));

    const QlytoolRun dump = runQlytool({"dump", path("mixed.qly")});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    const QlytoolRun build = runQlytool({"build", writeJson(dump.out), path("again.qly")});
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();

    // The dumped file was padded with AA bytes that the JSON does not carry, so only the bytes
    // with a meaning can be expected to agree.
    EXPECT_TRUE(sameMeaningfulBytes(fileBytes(path("again.qly")), records));
}

TEST_F(BuildCommandTest, BuildThenDumpKeepsTheJson)
{
    const QByteArray json = R"({
        "title": "Caf\u00e9",
        "students": [ { "name": "Ann", "alias": "A" }, { "name": "", "alias": "\u20ac" } ],
        "assignments": [ { "name": "Quiz", "value": 10 }, { "name": "Lab", "value": 32767 } ],
        "scores": [
            [ { "kind": "real", "value": 0.30000000000000004 }, { "kind": "real", "value": 1e300 } ],
            [ { "kind": "text", "value": "E" }, { "kind": "int", "value": 32767 } ] ] })";
    const QlytoolRun build = runQlytool({"build", writeJson(json), path("out.qly")});
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();

    const QlytoolRun dump = runQlytool({"dump", path("out.qly")});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    EXPECT_EQ(dump.json(), QJsonDocument::fromJson(json).object());
    EXPECT_TRUE(dump.out.contains("0.30000000000000004")) << dump.out.toStdString();

    // What dump prints builds the same file again.
    const QlytoolRun again = runQlytool({"build", writeJson(dump.out), path("again.qly")});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    // Both files come from build, so here the whole files have to agree, padding included.
    EXPECT_EQ(fileBytes(path("again.qly")), fileBytes(path("out.qly")));
}

// Empty names keep the text small, and with no assignments an empty scores list is right, so the
// number of students is the only thing to refuse.
QByteArray manyStudents(int count)
{
    QByteArray students;
    for (int s = 0; s < count; ++s)
        students += QByteArray(s ? "," : "") + R"({"name": "", "alias": ""})";
    return R"({"title": "", "students": [)" + students + R"(], "assignments": [], "scores": []})";
}

// Each assignment needs its own column in scores, and with no students a column is []. Without the
// columns the sheet could be refused for their lack and not for its number of assignments.
QByteArray manyAssignments(int count)
{
    QByteArray assignments;
    QByteArray scores;
    for (int a = 0; a < count; ++a) {
        assignments += QByteArray(a ? "," : "") + R"({"name": "", "value": 1})";
        scores += QByteArray(a ? "," : "") + "[]";
    }
    return R"({"title": "", "students": [], "assignments": [)" + assignments + R"(], "scores": [)" +
           scores + "]}";
}

// A sheet of one student and one assignment with the given parts.
QByteArray sheetJson(const QByteArray& title, const QByteArray& student,
                     const QByteArray& assignment, const QByteArray& cell)
{
    // The parts go in as JSON text and are neither quoted nor checked, so a caller can pass 7 as
    // the title or two students joined by a comma.
    return R"({"title": )" + title + R"(, "students": [)" + student + R"(], "assignments": [)" +
           assignment + R"(], "scores": [[)" + cell + "]]}";
}

QByteArray withCell(const QByteArray& cell)
{
    return sheetJson(R"("Math")", R"({"name": "Ann", "alias": "A"})",
                     R"({"name": "Quiz", "value": 10})", cell);
}

// Adds the quotes but escapes nothing, so the text must hold no quote or backslash.
QByteArray quoted(const QByteArray& text)
{
    return '"' + text + '"';
}

// Every refusal is exit status 1, one line naming the file at fault, nothing
// on standard output, and the output file neither created nor changed.
TEST_F(BuildCommandTest, RefusesWhatCannotBeStored)
{
    struct Case
    {
        const char* intent;
        QByteArray json;
        const char* says; // part of the message
    };
    const QByteArray ann = R"({"name": "Ann", "alias": "A"})";
    const QByteArray quiz = R"({"name": "Quiz", "value": 10})";
    const QByteArray eight = R"({"kind": "int", "value": 8})";
    // Where there is a limit, the case sits one past it: 32768 against 32767, 127 bytes of text
    // against 126, 125 in a text cell against 124. Faults in the shape of the JSON are named by a
    // path that counts from 0, as in students[0].alias, while texts that cannot be stored are
    // named by a count from 1, as in "name of student 1".
    const Case cases[] = {
        {"not JSON", "{\"title\": ", "not JSON"},
        {"not an object", "[1, 2]", "expected a sheet object"},
        {"a key missing", R"({"title": "", "students": [], "assignments": []})", "\"scores\""},
        {"an unknown key",
         R"({"title": "", "students": [], "assignments": [], "scores": [], "extra": 1})",
         "\"extra\""},
        {"a title that is not a text", sheetJson("7", ann, quiz, eight), "title"},
        {"an alias that is not a text",
         sheetJson(R"("")", R"({"name": "Ann", "alias": 1})", quiz, eight), "students[0].alias"},
        {"a student without alias", sheetJson(R"("")", R"({"name": "Ann"})", quiz, eight),
         "students[0]"},
        {"fewer cells than students", sheetJson(R"("")", ann + "," + ann, quiz, eight),
         "scores[0]"},
        {"fewer columns than assignments",
         R"({"title": "", "students": [], "assignments": [{"name": "Q", "value": 1}], "scores": []})",
         "scores"},
        {"an unknown kind", withCell(R"({"kind": "float", "value": 1})"), "scores[0][0].kind"},
        {"an empty cell with a value", withCell(R"({"kind": "empty", "value": 0})"),
         "scores[0][0]"},
        {"an int cell above 16 bits", withCell(R"({"kind": "int", "value": 32768})"),
         "-32768..32767"},
        {"an int cell below 16 bits", withCell(R"({"kind": "int", "value": -32769})"),
         "-32768..32767"},
        {"an int cell with a fraction", withCell(R"({"kind": "int", "value": 7.5})"),
         "whole number"},
        {"a real cell holding a text", withCell(R"({"kind": "real", "value": "7.5"})"),
         "scores[0][0].value"},
        {"a text cell holding a number", withCell(R"({"kind": "text", "value": 7})"),
         "scores[0][0].value"},
        {"a point value above 16 bits",
         sheetJson(R"("")", ann, R"({"name": "Quiz", "value": 32768})", eight),
         "assignments[0].value"},
        {"a point value below 16 bits",
         sheetJson(R"("")", ann, R"({"name": "Quiz", "value": -32769})", eight),
         "assignments[0].value"},
        {"more than 32767 students", manyStudents(32768), "32767"},
        {"more than 32767 assignments", manyAssignments(32768), "32767"},
        {"a title longer than its record",
         sheetJson(quoted(QByteArray(127, 'x')), ann, quiz, eight), "title"},
        {"a text cell longer than its record",
         withCell(R"({"kind": "text", "value": ")" + QByteArray(125, '7') + "\"}"),
         "student 1 on assignment 1"},
        {"a name the code page cannot hold",
         sheetJson(R"("")", R"({"name": "\u0391nn", "alias": "A"})", quiz, eight),
         "name of student 1"},
        {"an alias the code page cannot hold",
         sheetJson(R"("")", R"({"name": "Ann", "alias": "\ud83d\ude00"})", quiz, eight),
         "alias of student 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const QString json = writeJson(c.json);
        const QString existing = path("existing.qly");
        // Written anew for each case, so that one case cannot spoil the next; its score of 3
        // differs from the 8 used in the inputs, so a sheet built over it would show.
        const QByteArray old = recordFile(oneStudentSheet(taggedWhole(3)));
        writeFileBytes(existing, old);
        const QString absent = path("absent.qly");

        for (const QString& out : {existing, absent}) {
            const QlytoolRun run = runQlytool({"build", json, out});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.out.isEmpty());
            EXPECT_TRUE(run.err.startsWith(QStringLiteral("qlytool: %1: ").arg(json)))
                << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
            EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        }
        EXPECT_EQ(fileBytes(existing), old);
        EXPECT_FALSE(QFile::exists(absent));
    }
}

// The limits themselves still fit: 126 bytes of Windows-1252 for a text, 124
// for a text cell, counted in the file's bytes and not in UTF-8.
TEST_F(BuildCommandTest, TextsThatJustFitAreStored)
{
    const QByteArray e126 = QString(126, QChar(0xE9)).toUtf8(); // 252 bytes of UTF-8
    // A text record holds a two-byte length and the text, and a text cell has a two-byte tag
    // before that: 2 + 126 and 2 + 2 + 124 both fill 128 bytes.
    const QByteArray json =
        sheetJson(quoted(QByteArray(126, 't')), R"({"name": ")" + e126 + R"(", "alias": "A"})",
                  R"({"name": "Quiz", "value": 10})",
                  R"({"kind": "text", "value": ")" + QByteArray(124, '7') + "\"}");
    const QString out = path("full.qly");
    const QlytoolRun run = runQlytool({"build", writeJson(json), out});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    std::vector<QByteArray> records = oneStudentSheet(taggedText(QByteArray(124, '7')));
    // Record 2 is the title and record 4 the student's name, after the one cell in record 3.
    records[2] = textRecord(QByteArray(126, 't'));
    records[4] = textRecord(QByteArray(126, '\xE9'));
    EXPECT_TRUE(sameMeaningfulBytes(fileBytes(out), records));
}

TEST_F(BuildCommandTest, NamesTheFileThatCannotBeUsed)
{
    const QString json = writeJson(oneStudentJson);
    struct Case
    {
        const char* intent;
        QString input;
        QString out;
        QString blamed;
    };
    const Case cases[] = {
        {"missing JSON file", path("missing.json"), path("out.qly"), path("missing.json")},
        {"output in a missing folder", json, path("no/such/out.qly"), path("no/such/out.qly")},
        {"output is a folder", json, m_dir.path(), m_dir.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const QlytoolRun run = runQlytool({"build", c.input, c.out});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("qlytool: %1: ").arg(c.blamed)))
            << run.err.toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1);
    }
    // This is the output of the case whose input is missing: that run may not leave a file behind.
    EXPECT_FALSE(QFile::exists(path("out.qly")));
}

// An output that is not a regular file is refused and stays what it was.
TEST_F(BuildCommandTest, NeverReplacesWhatIsNotARegularFile)
{
    const QString json = writeJson(oneStudentJson);
    const QString fifo = path("fifo.qly");
    const QString device = path("null.qly");
    ASSERT_TRUE(FileNodes::makeFifo(fifo));
    // The output path is then a link to the device, so build must neither write through it nor put
    // a sheet in the link's place.
    ASSERT_TRUE(FileNodes::makeLink(QStringLiteral("/dev/null"), device));
    for (const QString& out : {fifo, device}) {
        SCOPED_TRACE(out.toStdString());
        const FileNodes::Node before = FileNodes::nodeAt(out);
        const QlytoolRun run = runQlytool({"build", json, out});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err, QStringLiteral("qlytool: %1: it is not a regular file\n").arg(out));
        EXPECT_EQ(FileNodes::nodeAt(out), before);
    }
    // Looks at the device under its own path as well: it has to be a character device still.
    EXPECT_EQ(FileNodes::nodeAt(QStringLiteral("/dev/null")).kind, mode_t(S_IFCHR));
}

// Building over an existing sheet on a full disk, or one with 90,112 bytes
// free for a sheet of 95,104: exit 1, one line, the old file as it was.
TEST_F(BuildCommandTest, AFullOrNearlyFullDiskLeavesTheOldFile)
{
    QJsonArray students;
    QJsonArray scores; // of the one assignment
    // 246 students and one assignment make 2 + 1 + 246 + 492 + 2 = 743 records of 128 bytes, the
    // 95,104 bytes named above; 90,112 bytes hold only 704 of them.
    for (int s = 0; s < 246; ++s) {
        students.append(QJsonObject{{"name", QStringLiteral("Student %1").arg(s)}, {"alias", ""}});
        scores.append(QJsonObject{{"kind", "int"}, {"value", s}});
    }
    const QString json = path("big.json");
    writeFileBytes(
        json, QJsonDocument(QJsonObject{{"title", "Big"},
                                        {"students", students},
                                        {"assignments",
                                         QJsonArray{QJsonObject{{"name", "Quiz"}, {"value", 10}}}},
                                        {"scores", QJsonArray() << scores}})
                  .toJson());
    // With nothing free the first write can fail already; with 90,112 bytes most of the sheet fits
    // and the failure comes late, when an old file written over in place would be lost.
    for (const qint64 leftFree : {qint64(0), qint64(90112)}) {
        SCOPED_TRACE(leftFree);
        SmallDisk disk;
        if (!disk.isMounted())
            GTEST_SKIP() << disk.skipReason().toStdString();
        const QString out = disk.filePath(QStringLiteral("Math.qly"));
        // The old sheet has to be there before fill() takes the space.
        ASSERT_EQ(runQlytool({"build", writeJson(oneStudentJson), out}).exitCode, 0);
        const QByteArray old = fileBytes(out);
        disk.fill(leftFree);

        const QlytoolRun run = runQlytool({"build", json, out});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err, QStringLiteral("qlytool: %1: No space left on device\n").arg(out));
        EXPECT_EQ(fileBytes(out), old);
        // Hidden files are listed too, so a half-written temporary file left behind would show.
        // The sort heeds case, so M comes before f.
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{QStringLiteral("Math.qly"), QStringLiteral("filler")}));
    }
}

} // namespace
