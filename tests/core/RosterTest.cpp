#include "Roster.h"

#include <gtest/gtest.h>

namespace {

GradeSheet sheetOf(const std::vector<std::pair<QString, QString>>& students)
{
    GradeSheet sheet;
    for (const auto& [name, alias] : students)
        sheet.appendStudent(name, alias);
    return sheet;
}

StudentContact idOnly(const char* id)
{
    return {QString::fromUtf8(id), QString()};
}

// The k-th entry of a name and alias is the k-th such student; letter case
// and blanks count, and an entry beyond the students of its pair is no one's.
TEST(RosterTest, EntriesBelongToTheKthStudentOfTheirNameAndAlias)
{
    const GradeSheet sheet = sheetOf({{QStringLiteral("Kim"), QStringLiteral("K1")},
                                      {QStringLiteral("Lee"), QString()},
                                      {QStringLiteral("Kim"), QStringLiteral("K1")}});
    const Roster roster({{QStringLiteral("Kim"), QStringLiteral("K1"), idOnly("a")},
                         {QStringLiteral("Kim"), QStringLiteral("k1"), idOnly("case")},
                         {QStringLiteral("Kim"), QStringLiteral("K1"), idOnly("b")},
                         {QStringLiteral("Kim"), QStringLiteral("K1"), idOnly("extra")},
                         {QStringLiteral("Lee "), QString(), idOnly("blank")},
                         {QStringLiteral("Lee"), QString(), idOnly("c")}});

    EXPECT_EQ(roster.studentOfEntries(sheet), (std::vector<int>{0, -1, 2, -1, -1, 1}));
    EXPECT_EQ(roster.entryOfStudents(sheet), (std::vector<int>{0, 5, 2}));
    EXPECT_EQ(roster.contacts(sheet),
              (std::vector<StudentContact>{idOnly("a"), idOnly("c"), idOnly("b")}));
}

// Rebuilt from contacts, the roster gives each student exactly its contact
// (a student after others of its name and alias that have none gets empty
// entries before its own), and the entries that were no one's stay no one's.
TEST(RosterTest, WithContactsGivesEachStudentItsOwnAndKeepsTheRest)
{
    const GradeSheet sheet = sheetOf({{QStringLiteral("Kim"), QStringLiteral("K1")},
                                      {QStringLiteral("Kim"), QStringLiteral("K1")},
                                      {QStringLiteral("Lee"), QString()}});
    const Roster before({{QStringLiteral("Kim"), QStringLiteral("K1"), idOnly("a")},
                         {QStringLiteral("Gone"), QString(), idOnly("g")},
                         {QStringLiteral("Kim"), QStringLiteral("K1"), idOnly("b")},
                         {QStringLiteral("Kim"), QStringLiteral("K1"), idOnly("stray")}});
    const std::vector<StudentContact> contacts{
        StudentContact(),
        {QStringLiteral("S2"), QStringLiteral("kim@example.org")},
        StudentContact()};

    const Roster after = before.withContacts(sheet, contacts);

    EXPECT_EQ(after.contacts(sheet), contacts);
    EXPECT_EQ(
        after.entries(),
        (std::vector<RosterEntry>{{QStringLiteral("Kim"), QStringLiteral("K1"), StudentContact()},
                                  {QStringLiteral("Kim"), QStringLiteral("K1"), contacts[1]},
                                  {QStringLiteral("Gone"), QString(), idOnly("g")},
                                  {QStringLiteral("Kim"), QStringLiteral("K1"), idOnly("stray")}}));
    EXPECT_EQ(after.studentOfEntries(sheet), (std::vector<int>{0, 1, -1, -1}));

    // Without any contact, a stray entry still waits behind both Kims.
    const Roster emptied = before.withContacts(sheet, std::vector<StudentContact>(3));
    EXPECT_EQ(emptied.contacts(sheet), std::vector<StudentContact>(3));
    EXPECT_EQ(emptied.studentOfEntries(sheet), (std::vector<int>{-1, 0, 1, -1}));
    EXPECT_TRUE(Roster().withContacts(sheet, std::vector<StudentContact>(3)).isEmpty());
}

// IDs and e-mails are measured in characters, not in UTF-16 units.
TEST(RosterTest, TextLengthCountsCharacters)
{
    EXPECT_EQ(rosterTextLength(QString()), 0);
    EXPECT_EQ(rosterTextLength(QStringLiteral("S001")), 4);
    EXPECT_EQ(rosterTextLength(QStringLiteral(u"é\U0001F600x")), 3);
}

} // namespace
