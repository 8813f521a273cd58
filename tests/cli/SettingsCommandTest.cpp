/*
 * Runs qlytool settings as a separate command on a temporary folder and compares the JSON it
 * prints with the expected object. Tests first put binary record files into the folder through the
 * fixture, then run the command, which must exit with 0 and print no errors. Snapshots of the
 * folder show that reading leaves it unchanged; a missing folder must fail instead.
 */
#include "QlytoolProcess.h"
#include "RecordBytes.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SettingsCommandTest : public ::testing::Test
{
protected:
    void write(const QString& name, const std::vector<QByteArray>& records)
    {
        writeFileBytes(m_dir.filePath(name), recordFile(records));
    }
    // Every file of the folder with its bytes, to see that nothing was written.
    QMap<QString, QByteArray> folderContent() const
    {
        QMap<QString, QByteArray> content;
        for (const QString& name :
             QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            content.insert(name, fileBytes(m_dir.filePath(name)));
        return content;
    }
    QJsonObject settings()
    {
        const QlytoolRun run = runQlytool({"settings", m_dir.path()});
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
        // can't be used in a function that returns one.
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        return run.json();
    }
    // gtest builds a new fixture for each test, so every test starts with an empty folder, which
    // is deleted with it.
    QTemporaryDir m_dir;
};

TEST_F(SettingsCommandTest, EmptyFolderGivesTheDefaultsAndStaysEmpty)
{
    EXPECT_EQ(settings(), QJsonDocument::fromJson(R"({
        "schoolName": "", "teacherName": "",
        "thresholds": [94, 86, 76, 70, 60], "roundUp": "0",
        "printFontName": null, "printFontSize": null,
        "recentFiles": ["", "", "", "", "", "", "", "", ""] })")
                              .object());
    EXPECT_TRUE(folderContent().isEmpty()) << "not even the default print font is written";
}

TEST_F(SettingsCommandTest, ReadsEveryFileAsStored)
{
    const QByteArray longPath = "/home/teacher/" + QByteArray(100, 'g') + "/Math.qly"; // 123 bytes
    // The literal is split after \xC9 because the c of "cole" is a hex digit and would be read as
    // part of the escape.
    write("SchoolName.qly", {textRecord("\xC9"
                                        "cole Lincoln")});
    write("TN.qly", {textRecord("Ms. Park")});
    // Each threshold is two bytes, low byte first: 5A00 is 0x005A = 90. The last record is a text
    // with its length in front: 0300, then the three characters 0.5.
    write("GradingScale.qly", {QByteArray::fromHex("5A00"), QByteArray::fromHex("5000"),
                               QByteArray::fromHex("4600"), QByteArray::fromHex("3C00"),
                               QByteArray::fromHex("3200"), QByteArray::fromHex("0300302E35")});
    // In the name record 0F00 is the length, 15 characters; in the size record 00006041 is the
    // little-endian float 0x41600000 = 14.
    write("DefaultPrintFont.qly", {QByteArray::fromHex("08000F00") + "Times New Roman",
                                   QByteArray::fromHex("040000006041")});
    // Three records are stored but nine entries are expected, so the rest are filled with empty
    // texts.
    write("LS.qly", {textRecord("/grades/Math.qly"), textRecord(longPath), textRecord("")});
    const QMap<QString, QByteArray> before = folderContent();

    EXPECT_EQ(settings(), QJsonDocument::fromJson(R"({
        "schoolName": "\u00c9cole Lincoln", "teacherName": "Ms. Park",
        "thresholds": [90, 80, 70, 60, 50], "roundUp": "0.5",
        "printFontName": "Times New Roman", "printFontSize": 14,
        "recentFiles": ["/grades/Math.qly", ")" + longPath +
                                                  R"(", "", "", "", "", "", "", ""] })")
                              .object());
    EXPECT_EQ(folderContent(), before);
}

TEST_F(SettingsCommandTest, PrintFont)
{
    struct Case
    {
        const char* intent;
        std::vector<QByteArray> records;
        QJsonValue name;
        QJsonValue size;
    };
    const Case cases[] = {
        {"a point size that is not whole",
         {taggedText("Arial"), taggedSingle(11.3f)},
         "Arial",
         11.3},
        {"only the name: no font", {taggedText("Arial")}, QJsonValue::Null, QJsonValue::Null},
        {"an empty name: no font",
         {taggedText(""), taggedSingle(12)},
         QJsonValue::Null,
         QJsonValue::Null},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        write("DefaultPrintFont.qly", c.records);
        const QJsonObject json = settings();
        // A missing key reads as Undefined, which differs from Null, so the no-font cases also
        // require both keys to be present.
        EXPECT_EQ(json["printFontName"], c.name);
        EXPECT_EQ(json["printFontSize"], c.size);
    }
}

TEST_F(SettingsCommandTest, MissingFolderIsOneLine)
{
    const QString folder = m_dir.filePath("nowhere");
    const QlytoolRun run = runQlytool({"settings", folder});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err, QStringLiteral("qlytool: %1: no such folder\n").arg(folder));
}

} // namespace
