/*
 * Writes sheet files from given record bytes, runs qlytool dump on them and checks the JSON on
 * standard output, or, for what cannot be printed, exit status 1 and a single line on standard
 * error. The tests of single values change one record of the one-student sheet, so a difference in
 * the output can be laid to that record.
 */
#include "FileNodes.h"
#include "QlytoolProcess.h"
#include "RecordBytes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

class DumpCommandTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// Text that is not valid JSON gives an empty object and no error, so a slip in an expected text
// shows only as a failed comparison.
QJsonObject parseJson(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// The one-student sheet byte for byte, with padding that means nothing.
TEST_F(DumpCommandTest, PrintsTheOneStudentSheet)
{
    // Written out in hex, lowest byte first. 0200 0100 is the tag of a whole number and the number
    // 1; 0400 4D617468 is a length of 4 and "Math"; the point value 0A00 is a bare 10 without a
    // tag.
    const std::vector<QByteArray> records = {
        QByteArray::fromHex("02000100"),     QByteArray::fromHex("02000100"),
        QByteArray::fromHex("04004D617468"), QByteArray::fromHex("02000800"),
        QByteArray::fromHex("0300416E6E"),   QByteArray::fromHex("010041"),
        QByteArray::fromHex("04005175697A"), QByteArray::fromHex("0A00"),
    };
    writeFileBytes(path("math.qly"), recordFile(records, '\x5A'));

    const QlytoolRun run = runQlytool({"dump", path("math.qly")});

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QString());
    EXPECT_TRUE(run.out.endsWith('\n'));
    EXPECT_EQ(run.json(), parseJson(R"({
        "title": "Math",
        "students": [ { "name": "Ann", "alias": "A" } ],
        "assignments": [ { "name": "Quiz", "value": 10 } ],
        "scores": [ [ { "kind": "int", "value": 8 } ] ] })"));
}

TEST_F(DumpCommandTest, KeepsTheKindOfEachCell)
{
    struct Case
    {
        const char* intent;
        QByteArray cell;
        const char* json;
    };
    // The first two bytes are the tag that decides the kind: 0500 before the eight bytes of 7.5,
    // 0800 before a text's length and bytes, 0000 for an empty cell. A real 8 and a whole 8 have
    // the same value in JSON, so kind alone keeps them apart.
    const Case cases[] = {
        {"a real 7.5 stays real", QByteArray::fromHex("05000000000000001E40"),
         R"({"kind": "real", "value": 7.5})"},
        {"a whole real stays real", taggedReal(8.0), R"({"kind": "real", "value": 8})"},
        {"the excused mark is a text", QByteArray::fromHex("0800010045"),
         R"({"kind": "text", "value": "E"})"},
        {"a number written as text stays text", taggedText("12.5"),
         R"({"kind": "text", "value": "12.5"})"},
        {"a copied student's cell is empty", QByteArray::fromHex("0000"), R"({"kind": "empty"})"},
        {"the smallest whole number", taggedWhole(-32768), R"({"kind": "int", "value": -32768})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        writeFileBytes(path("cell.qly"), recordFile(oneStudentSheet(c.cell)));
        const QlytoolRun run = runQlytool({"dump", path("cell.qly")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.json()["scores"][0][0].toObject(), parseJson(c.json));
    }
}

TEST_F(DumpCommandTest, TextsComeFromTheCodePage)
{
    std::vector<QByteArray> records = oneStudentSheet(taggedWhole(8));
    records[2] = textRecord("Caf\xE9 \x80"); // é and the euro sign in Windows-1252
    writeFileBytes(path("cafe.qly"), recordFile(records));

    const QlytoolRun run = runQlytool({"dump", path("cafe.qly")});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.json()["title"].toString(), QStringLiteral(u"Café €"));
    EXPECT_TRUE(run.out.contains("Caf\xC3\xA9 \xE2\x82\xAC")) << "UTF-8 on standard output";
}

// A file that cannot be read, or a cell that JSON cannot write, is one line
// on standard error and nothing on standard output.
TEST_F(DumpCommandTest, RefusesWhatItCannotPrint)
{
    struct Case
    {
        const char* intent;
        std::optional<QByteArray> bytes; // no file at all when empty
    };
    std::vector<QByteArray> tooFewRecords = oneStudentSheet(taggedWhole(8));
    // Says 5 students where the file holds one: 2 + 1 + 5 + 10 + 2 = 20 records are wanted and 8
    // are there.
    tooFewRecords[0] = taggedWhole(5);
    const Case cases[] = {
        {"missing file", std::nullopt},
        {"shorter than one record", QByteArray("not a sheet")},
        {"shorter than its counts say", recordFile(tooFewRecords)},
        {"a cell that is not a number",
         recordFile(oneStudentSheet(taggedReal(std::numeric_limits<double>::quiet_NaN())))},
        {"an infinite cell",
         recordFile(oneStudentSheet(taggedReal(std::numeric_limits<double>::infinity())))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const QString file = path("bad.qly");
        // The cases share one path, so the file of the case before has to go; otherwise "missing
        // file" would hold only as long as it stands first.
        QFile::remove(file);
        if (c.bytes)
            writeFileBytes(file, *c.bytes);

        const QlytoolRun run = runQlytool({"dump", file});

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("qlytool: %1: ").arg(file)))
            << run.err.toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        // One newline, and it is the last character: a single whole line.
        EXPECT_TRUE(run.err.endsWith(QLatin1Char('\n')));
    }
}

// A FIFO, a folder or a device given as the sheet is refused at once (a
// FIFO without a writer would keep an ordinary read waiting for ever).
TEST_F(DumpCommandTest, RefusesAtOnceWhatIsNotARegularFile)
{
    const QString fifo = path("fifo.qly");
    ASSERT_TRUE(FileNodes::makeFifo(fifo));
    // /dev/zero never ends, so reading it before looking at its kind would not stop either.
    for (const QString& file : {fifo, m_dir.path(), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(file.toStdString());
        const QlytoolRun run = runQlytool({"dump", file});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err, QStringLiteral("qlytool: %1: it is not a regular file\n").arg(file));
    }
}

} // namespace
