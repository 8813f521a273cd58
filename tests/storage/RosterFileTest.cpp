/*
 * Checks the JSON roster format on two levels: encodeRoster and parseRoster on bytes in memory,
 * then writeRosterFile and readRosterFile on real files in temporary folders. The tests share one
 * constant roster, both as data to store and as prior content of an output variable, so that a
 * roster left alone can be told from one that was cleared. The two levels differ there: a refused
 * parse leaves the caller's roster as it was, while a refused or absent file empties it.
 */
#include "RosterFile.h"
#include "FileBytes.h"
#include "FileNodes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The entries cover full details, a missing alias and e-mail with a non-ASCII name, and no contact
// details at all.
const Roster
    kimAndLee({{QStringLiteral("Adams, Kim"),
                QStringLiteral("K1"),
                {QStringLiteral("S001"), QStringLiteral("kim@example.org")}},
               {QStringLiteral(u"Lee, Zoë"), QString(), {QStringLiteral("S002"), QString()}},
               {QStringLiteral("Ng, Bo"), QStringLiteral("B"), StudentContact()}});

// What encodeRoster writes reads back as the same roster.
TEST(RosterFileTest, WritesAndReadsBackTheSameRoster)
{
    QByteArray bytes;
    QString error;
    ASSERT_TRUE(encodeRoster(kimAndLee, bytes, &error)) << error.toStdString();
    Roster read;
    ASSERT_TRUE(parseRoster(bytes, read, &error)) << error.toStdString();
    EXPECT_EQ(read, kimAndLee);
    // An entry without an ID or an e-mail has neither key.
    EXPECT_FALSE(bytes.contains("\"id\": \"\""));

    // A text that starts with U+FEFF keeps it.
    const Roster marked({{QStringLiteral(u"\uFEFFKim"),
                          QStringLiteral(u"\uFEFF"),
                          {QStringLiteral(u"\uFEFFS1"), QStringLiteral(u"a\uFEFF")}}});
    // A mark at the very start of the file is skipped, as a later case shows, but here U+FEFF sits
    // inside the JSON strings and belongs to the text.
    ASSERT_TRUE(encodeRoster(marked, bytes, &error));
    ASSERT_TRUE(parseRoster(bytes, read, &error)) << error.toStdString();
    EXPECT_EQ(read, marked);

    // A byte-order mark and missing optional keys are fine; so is no list.
    ASSERT_TRUE(parseRoster("\xEF\xBB\xBF{\"students\": [{\"name\": \"A\", \"alias\": \"\"}]}",
                            read, &error));
    // The empty alias in the JSON equals the null QString() here, because QString's == does not
    // tell null from empty.
    EXPECT_EQ(read, Roster({{QStringLiteral("A"), QString(), StudentContact()}}));
    // read still holds A from the parse before, so an empty result shows that a successful parse
    // replaces the old entries.
    ASSERT_TRUE(parseRoster("{}", read, &error));
    EXPECT_TRUE(read.isEmpty());

    // The longest ID and e-mail are 254 characters, counted as characters.
    const QString longest = QString(254, u'x');
    // U+1F600 takes two UTF-16 units, so this text has a size() of 508 but only 254 characters; a
    // limit on size() would refuse it.
    const QString emoji = QString(QStringLiteral(u"\U0001F600")).repeated(254);
    const Roster longOnes({{QStringLiteral("A"), QString(), {longest, emoji}}});
    ASSERT_TRUE(encodeRoster(longOnes, bytes, &error));
    ASSERT_TRUE(parseRoster(bytes, read, &error)) << error.toStdString();
    EXPECT_EQ(read, longOnes);
}

// A file that is not a roster is refused whole, saying what was expected.
TEST(RosterFileTest, RefusesWhatIsNotARoster)
{
    const std::string tooLong(255, 'x');
    // says is a fragment of the expected message. Entries are numbered from 1 there: the unknown
    // key phone in the second object is reported for entry 2. The byte EB in the third case would
    // need continuation bytes after it in UTF-8, but a quotation mark follows.
    const struct
    {
        std::string json;
        const char* says;
    } cases[] = {
        {"", "it is not UTF-8 JSON"},
        {"{\"students\": [", "it is not UTF-8 JSON"},
        {"{\"students\": [{\"name\": \"Zo\xEB\", \"alias\": \"\"}]}", "it is not UTF-8 JSON"},
        {"[]", "it does not hold a JSON object"},
        {"{\"students\": [], \"teacher\": \"Lee\"}", "it has the key \"teacher\""},
        {"{\"students\": {}}", "\"students\" is not a list"},
        {"{\"students\": [7]}", "entry 1 of \"students\" is not an object"},
        {"{\"students\": [{\"name\": \"A\", \"alias\": \"\"}, {\"name\": \"B\", \"alias\": \"\", "
         "\"phone\": \"1\"}]}",
         "entry 2 of \"students\" has the key \"phone\""},
        {"{\"students\": [{\"name\": \"A\", \"alias\": \"\", \"id\": 17}]}",
         "\"id\" of entry 1 of \"students\" is not a text"},
        {"{\"students\": [{\"name\": null, \"alias\": \"\"}]}",
         "\"name\" of entry 1 of \"students\" is not a text"},
        {"{\"students\": [{\"alias\": \"\"}]}", "entry 1 of \"students\" has no \"name\""},
        {"{\"students\": [{\"name\": \"A\"}]}", "entry 1 of \"students\" has no \"alias\""},
        {"{\"students\": [{\"name\": \"A\", \"alias\": \"\", \"email\": \"" + tooLong + "\"}]}",
         "\"email\" of entry 1 of \"students\" is 255 characters long; expected at most 254"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Roster roster = kimAndLee;
        QString error;
        EXPECT_FALSE(parseRoster(QByteArray::fromStdString(c.json), roster, &error));
        EXPECT_TRUE(error.contains(QLatin1StringView(c.says))) << error.toStdString();
        EXPECT_EQ(roster, kimAndLee); // untouched
    }
}

// Beside a sheet: no file is an empty roster; a file that is not a regular
// file, or too large, is refused without being read to its end.
TEST(RosterFileTest, ReadsTheFileBesideTheSheet)
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("Math.qly"));
    const QString path = rosterFilePath(sheet);
    EXPECT_EQ(path, dir.filePath(QStringLiteral("Math.roster.json")));

    Roster roster = kimAndLee;
    QString error;
    EXPECT_EQ(readRosterFile(path, roster, &error), RosterFileState::Absent);
    EXPECT_TRUE(roster.isEmpty());

    ASSERT_TRUE(writeRosterFile(path, kimAndLee, &error)) << error.toStdString();
    EXPECT_EQ(readRosterFile(path, roster, &error), RosterFileState::Read);
    EXPECT_EQ(roster, kimAndLee);

    writeFileBytes(path, "{\"students\": 3}");
    EXPECT_EQ(readRosterFile(path, roster, &error), RosterFileState::Refused);
    EXPECT_TRUE(roster.isEmpty());
    EXPECT_TRUE(error.contains(u"\"students\" is not a list")) << error.toStdString();

    QFile huge(path);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Growing the file with resize() puts it one byte over the limit without 64 MiB of data being
    // written.
    ASSERT_TRUE(huge.resize(maxRosterFileBytes + 1));
    huge.close();
    EXPECT_EQ(readRosterFile(path, roster, &error), RosterFileState::Refused);
    EXPECT_TRUE(error.contains(u"larger than 64 MiB")) << error.toStdString();

    // The path must be free before a FIFO can be made there. Opening a FIFO for reading normally
    // waits for a writer, and none comes here, so a reader that opened it in the plain way would
    // hang the test.
    QFile::remove(path);
    ASSERT_TRUE(FileNodes::makeFifo(path));
    EXPECT_EQ(readRosterFile(path, roster, &error), RosterFileState::Refused);
    EXPECT_TRUE(error.contains(u"not a regular file")) << error.toStdString();
    // Nor is it written over.
    EXPECT_FALSE(writeRosterFile(path, kimAndLee, &error));
    EXPECT_EQ(FileNodes::nodeAt(path).kind, S_IFIFO);
}

// An empty roster makes no file, but replaces one that is there.
TEST(RosterFileTest, AnEmptyRosterIsWrittenOnlyOverAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Math.roster.json"));
    QString error;
    ASSERT_TRUE(writeRosterFile(path, Roster(), &error));
    EXPECT_FALSE(QFile::exists(path));

    ASSERT_TRUE(writeRosterFile(path, kimAndLee, &error));
    ASSERT_TRUE(writeRosterFile(path, Roster(), &error));
    Roster roster = kimAndLee;
    // Read rather than Absent shows that the file is still there and now parses to no students.
    EXPECT_EQ(readRosterFile(path, roster, &error), RosterFileState::Read);
    EXPECT_TRUE(roster.isEmpty());
}

} // namespace
