#include "CsvFixture.h"

#include <QFile>

namespace {

using RosterCommandTest = CsvFixture;

const QByteArray twoKims = R"({ "title": "",
    "students": [ { "name": "Kim", "alias": "K1" }, { "name": "Kim", "alias": "K1" },
                  { "name": "Lee", "alias": "" } ],
    "assignments": [], "scores": [] })";

// Each entry with the number of its student: the k-th entry of a name and
// alias is the k-th such student; one past them is no one's.
TEST_F(RosterCommandTest, PrintsEachEntryWithItsStudent)
{
    const QString sheet = buildSheet(twoKims);
    writeFileBytes(path("sheet.roster.json"), R"({ "students": [
        { "name": "Lee", "alias": "", "email": "lee@example.org" },
        { "name": "Kim", "alias": "K1", "id": "S1" },
        { "name": "Kim", "alias": "K1", "id": "S2" },
        { "name": "Kim", "alias": "K1", "id": "S3" } ] })");

    EXPECT_EQ(succeed({"roster", sheet}), parseJson(QStringLiteral(R"({
        "file": "%1",
        "students": [
            { "name": "Lee", "alias": "", "email": "lee@example.org", "number": 3 },
            { "name": "Kim", "alias": "K1", "id": "S1", "number": 1 },
            { "name": "Kim", "alias": "K1", "id": "S2", "number": 2 },
            { "name": "Kim", "alias": "K1", "id": "S3", "number": null } ] })")
                                                        .arg(path("sheet.roster.json"))
                                                        .toUtf8()));

    QFile::remove(path("sheet.roster.json"));
    EXPECT_EQ(succeed({"roster", sheet}), parseJson(R"({ "file": null, "students": [] })"));
}

// A roster file that is refused stops roster, import and fill alike with one
// line naming it; nothing is written.
TEST_F(RosterCommandTest, ARefusedRosterIsAFailure)
{
    const QString sheet = buildSheet(twoKims);
    const QString roster = path("sheet.roster.json");
    writeFileBytes(roster, R"({ "students": [ { "name": "Lee", "alias": "", "id": 7 } ] })");
    writeFileBytes(path("in.csv"), "Name,Quiz\r\nLee,1\r\n");
    const QStringList runs[] = {
        {"roster", sheet},
        {"import", sheet, path("in.csv"), "--out", path("new.qly")},
        {"fill", sheet, path("in.csv"), "--out", path("out.csv")},
    };
    for (const QStringList& arguments : runs) {
        SCOPED_TRACE(arguments.first().toStdString());
        const QlytoolRun run = runQlytool(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err, QStringLiteral("qlytool: %1: \"id\" of entry 1 of \"students\" is not a "
                                          "text; expected one JSON object {\"students\": [...]} "
                                          "whose entries each have a \"name\" and an \"alias\" "
                                          "text and may have an \"id\" and an \"email\" text\n")
                               .arg(roster));
    }
    EXPECT_FALSE(QFile::exists(path("new.qly")));
    EXPECT_FALSE(QFile::exists(path("out.csv")));
}

// The roster goes where the sheet goes: written over the sheet itself, it
// stays beside it; written to a new sheet, it is copied there, and an empty
// one replaces the roster of the sheet that was there before.
TEST_F(RosterCommandTest, ImportWritesTheRosterBesideTheNewSheet)
{
    const QString sheet = buildSheet(twoKims);
    writeFileBytes(path("ids.csv"), "Name,Student ID\r\nLee,S9\r\n");
    succeed({"import", sheet, path("ids.csv"), "--out", sheet});
    EXPECT_EQ(parseJson(fileBytes(path("sheet.roster.json"))), parseJson(R"({ "students": [
        { "name": "Lee", "alias": "", "id": "S9" } ] })"));

    writeFileBytes(path("none.csv"), "Name\r\nLee\r\n");
    succeed({"import", sheet, path("none.csv"), "--out", path("copy.qly")});
    EXPECT_EQ(fileBytes(path("copy.roster.json")), fileBytes(path("sheet.roster.json")));

    const QString plain = buildSheet(twoKims, QStringLiteral("plain"));
    succeed({"import", plain, path("none.csv"), "--out", path("copy.qly")});
    EXPECT_EQ(parseJson(fileBytes(path("copy.roster.json"))), parseJson(R"({ "students": [] })"));
    succeed({"import", plain, path("none.csv"), "--out", path("fresh.qly")});
    EXPECT_FALSE(QFile::exists(path("fresh.roster.json")));
}

} // namespace
