// The students' school IDs and e-mails through the student commands.

#include "StudentCommands.h"

#include "CommandHarness.h"
#include "CopyStudents.h"
#include "RosterFile.h"
#include "SheetFile.h"
#include "SheetHistory.h"
#include "StepNames.h"
#include "TextRefusal.h"

#include <QDir>

#include <functional>

namespace {

using Reply = DialogService::Reply;
using Buttons = DialogService::Buttons;
using Icon = DialogService::Icon;

const QString idPrompt = "What is the student's school ID? (leave it empty for none)";
const QString emailPrompt = "What is the student's e-mail address? (leave it empty for none)";

StudentContact contact(const char* id, const char* email = "")
{
    return {QString::fromUtf8(id), QString::fromUtf8(email)};
}

// Four students, two of them with the same name and alias, each known by
// its score on the quiz (1 to 4); all but Dunn have an ID.
struct RosterClass : CommandHarness
{
    const std::vector<StudentContact> ids{contact("A1", "ann@example.org"), contact("K1"),
                                          contact("K2", "kim2@example.org"), StudentContact()};

    RosterClass()
    {
        build({{"Adams, Ann", "AA"}, {"Kim, Lee", "KL"}, {"Kim, Lee", "KL"}, {"Dunn, Di", "DD"}},
              {{"Quiz", 10}});
        for (int s = 0; s < 4; ++s)
            sheet().setScore(0, s, ScoreCell::whole(qint16(s + 1)));
        document.roster = Roster().withContacts(sheet(), ids);
    }

    // The place of the student whose quiz score is `score`; -1 when gone.
    int placeOf(int score)
    {
        for (int s = 0; s < sheet().studentCount(); ++s) {
            if (sheet().score(0, s) == ScoreCell::whole(qint16(score)))
                return s;
        }
        return -1;
    }
    StudentContact contactOf(int score)
    {
        return document.roster.contacts(sheet())[size_t(placeOf(score))];
    }
};

// Every student command sorts the students, which puts two of one name in
// the reverse of their order; each keeps its own ID and e-mail all the same,
// a new student has none, and a removed one's leave with it.
TEST(StudentRoster, EveryStudentCommandKeepsEachIdWithItsStudent)
{
    struct Case
    {
        const char* what;
        void (*command)(CommandContext&);
        QStringList replies;
        int removedScore; // the student who is gone after it, or 0
    };
    const Case cases[] = {
        {"add", addStudent, {"Baker, Bo", "BB"}, 0},
        {"edit, keeping every field", editStudent, {"2", "nc", "nc", "nc", "nc"}, 0},
        {"edit, renaming a Kim after Dunn", editStudent, {"2", "Eve, Kim", "nc", "nc", "nc"}, 0},
        {"remove the first Kim", removeStudent, {"2"}, 2},
        {"remove Adams", removeStudent, {"1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RosterClass h;
        for (const QString& reply : c.replies)
            h.dialogs.expectInput(reply);

        c.command(h.context);

        for (int score = 1; score <= 4; ++score) {
            SCOPED_TRACE(score);
            if (score == c.removedScore) {
                EXPECT_EQ(h.placeOf(score), -1);
                continue;
            }
            EXPECT_EQ(h.contactOf(score), h.ids[size_t(score - 1)]);
        }
        if (c.removedScore > 0) {
            const StudentContact gone = h.ids[size_t(c.removedScore - 1)];
            for (const RosterEntry& entry : h.document.roster.entries())
                EXPECT_NE(entry.contact, gone) << "the removed student's entry stayed";
        }
        if (c.command == addStudent)
            EXPECT_EQ(h.contactOf(0), StudentContact()); // the new student's cells are 0
        EXPECT_TRUE(h.document.roster.unmatchedEntries(h.sheet()).empty());
    }
}

// On a sheet that keeps IDs, Edit Student asks for the ID and the e-mail
// after the designed questions, each offered as it is: OK keeps it, a new
// text replaces it, an empty one clears it, "nc" keeps it.
TEST(StudentRoster, EditStudentAsksTheIdAndEmailOfferingTheirOwn)
{
    struct Case
    {
        const char* what;
        QString student;
        QString id, email;
        StudentContact expected;
    };
    const Case cases[] = {
        {"OK on both", "1", "A1", "ann@example.org", contact("A1", "ann@example.org")},
        {"a new ID", "1", "S-0042", "ann@example.org", contact("S-0042", "ann@example.org")},
        {"the e-mail cleared", "1", "A1", "", contact("A1")},
        {"both cleared", "1", "", "", StudentContact()},
        {"nc keeps both", "1", "nc", "nc", contact("A1", "ann@example.org")},
        {"a student without any gets one", "4", "D4", "di@example.org",
         contact("D4", "di@example.org")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RosterClass h;
        const int score = c.student.toInt() == 1 ? 1 : 4;
        const StudentContact before = h.ids[size_t(score - 1)];
        h.dialogs.expectInput(c.student)
            .expectInput("nc")
            .expectInput("nc")
            .expectInput(c.id)
            .expectInput(c.email);

        editStudent(h.context);

        h.expectShownInput(3, idPrompt, "Edit Student", before.id);
        h.expectShownInput(4, emailPrompt, "Edit Student", before.email);
        EXPECT_EQ(h.contactOf(score), c.expected);
        EXPECT_EQ(h.view.calls(), QStringList{"refreshSheet"});
    }

    // A new name and new texts at once: the student moves with them.
    RosterClass h;
    h.dialogs.expectInput("1")
        .expectInput("Zane, Ann")
        .expectInput("nc")
        .expectInput("Z9")
        .expectInput("nc");
    editStudent(h.context);
    EXPECT_EQ(h.placeOf(1), 3);
    EXPECT_EQ(h.contactOf(1), contact("Z9", "ann@example.org"));
}

// A teacher who never gave a student an ID sees the designed dialogue only.
TEST(StudentRoster, EditStudentOnASheetWithoutIdsAsksTheDesignedQuestionsOnly)
{
    CommandHarness h;
    h.build({{"Adams, Ann", "AA"}});
    h.dialogs.expectInput("1").expectInput("Abel, Ann").expectInput("nc");
    editStudent(h.context);
    EXPECT_EQ(h.dialogs.shown().size(), 3u);
    EXPECT_EQ(h.sheet().studentName(0), "Abel, Ann");
    EXPECT_TRUE(h.document.roster.isEmpty());
}

// Cancel at the ID or the e-mail stops as Cancel at the alias does: the
// same message, and nothing stored, not even the name typed before.
TEST(StudentRoster, CancelAtTheIdOrEmailKeepsTheStudentAsItWas)
{
    for (const bool atEmail : {false, true}) {
        SCOPED_TRACE(atEmail ? "at the e-mail" : "at the ID");
        RosterClass h;
        const GradeSheet sheetBefore = h.sheet();
        const Roster rosterBefore = h.document.roster;
        h.dialogs.expectInput("1").expectInput("Zane, Ann").expectInput("Z");
        if (atEmail)
            h.dialogs.expectInput("X1");
        h.dialogs.expectInputCancel().expectMessage();

        editStudent(h.context);

        h.expectShownMessage(atEmail ? 5 : 4, "Student Edit Canceled", "Edit Student");
        EXPECT_EQ(h.sheet(), sheetBefore);
        EXPECT_EQ(h.document.roster, rosterBefore);
        EXPECT_TRUE(h.document.unsavedChanges);
        EXPECT_TRUE(h.view.calls().isEmpty());
    }
}

// A text longer than a roster holds (254 characters, an emoji counting as
// one) is refused with the reason and offered again as typed.
TEST(StudentRoster, EditStudentRefusesAnIdOrEmailTooLongForTheRoster)
{
    const QString tooLong(255, 'x');
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
    const QString longest = QString(253, 'y') + emoji;
    for (const bool email : {false, true}) {
        SCOPED_TRACE(email ? "e-mail" : "ID");
        RosterClass h;
        h.dialogs.expectInput("1").expectInput("nc").expectInput("nc");
        if (email)
            h.dialogs.expectInput("nc");
        h.dialogs.expectInput(tooLong).expectMessage().expectInput(longest);
        if (!email)
            h.dialogs.expectInput("nc");

        editStudent(h.context);

        const int refusal = email ? 5 : 4;
        h.expectShownMessage(refusal, textTooLongMessage(255, 254), "Text Too Long", Buttons::Ok,
                             Icon::Critical);
        h.expectShownInput(refusal + 1, email ? emailPrompt : idPrompt, "Edit Student", tooLong);
        EXPECT_EQ(email ? h.contactOf(1).email : h.contactOf(1).id, longest);
    }
}

// Undo gives back the IDs and e-mails as they were before each student
// command, also where only an ID changed, and Redo those after it.
TEST(StudentRoster, UndoAndRedoGiveBackTheIds)
{
    // The other sheet of Copy Students, with its own IDs.
    auto otherSheet = [](CommandHarness& h) {
        GradeSheet other;
        other.appendStudent("Young, Yu", "YY");
        const QString path = QDir(h.folder.path()).filePath("Other.qly");
        QString error;
        EXPECT_TRUE(writeSheetFile(path, other, &error)) << error.toStdString();
        EXPECT_TRUE(writeRosterFile(rosterFilePath(path),
                                    Roster().withContacts(other, {contact("Y1")}), &error))
            << error.toStdString();
        return path;
    };
    struct Case
    {
        const char* what;
        QString step;
        std::function<void(RosterClass&)> script;
        void (*command)(CommandContext&);
    };
    const Case cases[] = {
        {"add", StepNames::addStudent,
         [](RosterClass& h) { h.dialogs.expectInput("Baker, Bo").expectInput("BB"); }, addStudent},
        {"edit a name and an ID", StepNames::editStudent,
         [](RosterClass& h) {
             h.dialogs.expectInput("1")
                 .expectInput("Zane, Ann")
                 .expectInput("nc")
                 .expectInput("Z9")
                 .expectInput("");
         },
         editStudent},
        {"remove", StepNames::removeStudent, [](RosterClass& h) { h.dialogs.expectInput("2"); },
         removeStudent},
        {"copy students", StepNames::copyStudents,
         [&](RosterClass& h) { h.dialogs.expectMessage(Reply::Yes).expectOpenFile(otherSheet(h)); },
         copyStudents},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RosterClass h;
        SheetHistory history(h.document, h.view);
        const GradeSheet sheetBefore = h.sheet();
        const Roster before = h.document.roster;
        c.script(h);

        ASSERT_TRUE(history.run(c.step, [&] { c.command(h.context); }));
        const Roster after = h.document.roster;
        ASSERT_NE(after, before);

        history.undo();
        EXPECT_EQ(h.sheet(), sheetBefore);
        EXPECT_EQ(h.document.roster, before);
        history.redo();
        EXPECT_EQ(h.document.roster, after);
    }

    // An edit of the ID alone, which leaves the sheet as it was, is a step.
    CommandHarness h;
    h.build({{"Adams, Ann", "AA"}});
    h.document.roster = Roster().withContacts(h.sheet(), {contact("A1")});
    SheetHistory history(h.document, h.view);
    h.dialogs.expectInput("1").expectInput("nc").expectInput("nc").expectInput("A2").expectInput(
        "nc");
    ASSERT_TRUE(history.run(StepNames::editStudent, [&] { editStudent(h.context); }));
    EXPECT_EQ(h.document.roster.contacts(h.sheet())[0], contact("A2"));
    history.undo();
    EXPECT_EQ(h.document.roster.contacts(h.sheet())[0], contact("A1"));
    history.redo();
    EXPECT_EQ(h.document.roster.contacts(h.sheet())[0], contact("A2"));
}

} // namespace
