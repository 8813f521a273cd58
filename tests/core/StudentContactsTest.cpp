#include "StudentContacts.h"

#include <gtest/gtest.h>

namespace {

StudentContact idOnly(const char* id)
{
    return {QString::fromUtf8(id), QString()};
}

// Two students of the same name and alias (a and b), one of another name
// (c), one without an entry, and an entry that is no one's (g).
struct Class
{
    GradeSheet sheet;
    Roster roster;

    Class()
    {
        for (const char* name : {"Kim", "Kim", "Lee", "Ames"})
            sheet.appendStudent(QString::fromUtf8(name),
                                name[0] == 'K' ? QStringLiteral("K1") : QString());
        roster = Roster({{QStringLiteral("Kim"), QStringLiteral("K1"), idOnly("a")},
                         {QStringLiteral("Gone"), QString(), idOnly("g")},
                         {QStringLiteral("Kim"), QStringLiteral("K1"), idOnly("b")},
                         {QStringLiteral("Lee"), QString(), idOnly("c")}});
    }
};

bool holdsId(const Roster& roster, const char* id)
{
    for (const RosterEntry& entry : roster.entries()) {
        if (entry.contact.id == QString::fromUtf8(id))
            return true;
    }
    return false;
}

// The sort puts students of one name in the reverse of their order; by the
// k-th rule alone the two Kims would swap IDs.
TEST(StudentContactsTest, TheIdsGoWithTheirStudentsThroughASort)
{
    Class c;
    StudentContacts contacts(c.roster, c.sheet);
    contacts.reorder(c.sheet.sortStudents());
    const Roster after = contacts.roster(c.sheet);

    // Ames, then the second Kim before the first, then Lee.
    EXPECT_EQ(after.contacts(c.sheet), (std::vector<StudentContact>{StudentContact(), idOnly("b"),
                                                                    idOnly("a"), idOnly("c")}));
    EXPECT_EQ(after.unmatchedEntries(c.sheet),
              (std::vector<RosterEntry>{{QStringLiteral("Gone"), QString(), idOnly("g")}}));
}

// A removed student's entry leaves with it (the Kim after it keeps its own);
// a new name carries the entry over and leaves none behind under the old
// one; a student renamed to the name of an entry that was no one's does not
// take that entry.
TEST(StudentContactsTest, RemovalsAndRenamesKeepEveryOtherStudentsIds)
{
    {
        Class c;
        StudentContacts contacts(c.roster, c.sheet);
        c.sheet.removeStudent(0);
        contacts.remove(0);
        const Roster after = contacts.roster(c.sheet);
        EXPECT_EQ(after.contacts(c.sheet),
                  (std::vector<StudentContact>{idOnly("b"), idOnly("c"), StudentContact()}));
        EXPECT_FALSE(holdsId(after, "a"));
        EXPECT_TRUE(holdsId(after, "g"));
    }
    {
        Class c;
        StudentContacts contacts(c.roster, c.sheet);
        c.sheet.setStudentName(0, QStringLiteral("Lee")); // now a Lee with alias K1
        c.sheet.setStudentAlias(0, QString());            // and now a second Lee
        c.sheet.setStudentName(3, QStringLiteral("Gone"));
        contacts.set(3, StudentContact());
        const Roster after = contacts.roster(c.sheet);
        EXPECT_EQ(
            after.contacts(c.sheet),
            (std::vector<StudentContact>{idOnly("a"), idOnly("b"), idOnly("c"), StudentContact()}));
        for (const RosterEntry& entry : after.entries()) {
            if (entry.name == QStringLiteral("Kim"))
                EXPECT_EQ(entry.contact, idOnly("b")) << "an entry stayed under the old name";
        }
        EXPECT_EQ(after.unmatchedEntries(c.sheet),
                  (std::vector<RosterEntry>{{QStringLiteral("Gone"), QString(), idOnly("g")}}));
    }
}

// A new student has no ID, and a sheet without a roster gets none.
TEST(StudentContactsTest, ANewStudentHasNoneAndAnEmptyRosterStaysEmpty)
{
    Class c;
    StudentContacts contacts(c.roster, c.sheet);
    c.sheet.appendStudent(QStringLiteral("Kim"), QStringLiteral("K1"));
    contacts.append();
    contacts.reorder(c.sheet.sortStudents());
    const Roster after = contacts.roster(c.sheet);
    // The newest Kim sorts first among the three, the others keep theirs.
    EXPECT_EQ(after.contacts(c.sheet),
              (std::vector<StudentContact>{StudentContact(), StudentContact(), idOnly("b"),
                                           idOnly("a"), idOnly("c")}));

    GradeSheet plain = Class().sheet;
    StudentContacts none(Roster(), plain);
    plain.appendStudent(QStringLiteral("Zed"), QStringLiteral("Z"));
    none.append();
    none.reorder(plain.sortStudents());
    EXPECT_TRUE(none.roster(plain).isEmpty());
}

} // namespace
