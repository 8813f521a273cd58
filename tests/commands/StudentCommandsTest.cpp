/*
 * Runs the add, edit and remove student commands against scripted dialogs and checks what they
 * leave behind. A test first queues the replies in the order the command will ask for them, then
 * calls the command, then looks at the shown dialogs, the sheet, the unsaved mark and the calls
 * made on the view. Dialogs are numbered from 0 in the order they appear, with questions and
 * messages sharing one count, so an added or dropped dialog shifts the numbers after it. Student
 * numbers typed by the user start at 1, while the sheet's own places start at 0.
 */
#include "StudentCommands.h"

#include "CommandHarness.h"
#include "TextRefusal.h"

namespace {

using Reply = DialogService::Reply;
using Buttons = DialogService::Buttons;
using Icon = DialogService::Icon;

const QString namePrompt =
    "What is the student's full name?\n(Recommended Format: LastName, FirstName)";
const QString aliasPrompt = "What is the student's alias? (no more than 15 characters)";
// Compared word for word, including the two spaces after the first sentence.
const QString invalidNumber = "A valid student number was not entered.  Click OK to try again "
                              "or Cancel to stop trying.";

// Three students in name order, each with distinct scores on two assignments.
void buildClass(CommandHarness& h)
{
    h.build({{"Adams, Ann", "AA"}, {"Brown, Bob", "BB"}, {"Clark, Cy", "CC"}},
            {{"Quiz", 10}, {"Test", 100}});
    // Student 0 gets 1 and 10, student 1 gets 2 and 20, student 2 gets 3 and 30. As no score
    // occurs twice, a test can tell from the scores which student sits in a place after a sort or
    // a removal.
    for (int s = 0; s < 3; ++s) {
        h.sheet().setScore(0, s, ScoreCell::real(s + 1));
        h.sheet().setScore(1, s, ScoreCell::real(10 * (s + 1)));
    }
}

// ---------------------------------------------------------------- Add Student

TEST(AddStudent, AsksNameThenAliasAndSortsTheNewStudentIntoPlace)
{
    CommandHarness h;
    buildClass(h);
    // The two-argument form names the dialog title along with the reply, the one-argument form the
    // reply alone.
    h.dialogs.expectInput("Add Student", "Aaron, Al").expectInput("Add Student", "Al");

    addStudent(h.context);

    h.expectShownInput(0, namePrompt, "Add Student", QString());
    h.expectShownInput(1, aliasPrompt, "Add Student", QString());
    ASSERT_EQ(h.sheet().studentCount(), 4);
    // Sorted before every other name, so the new student is number 1.
    EXPECT_EQ(h.sheet().studentName(0), "Aaron, Al");
    EXPECT_EQ(h.sheet().studentAlias(0), "Al");
    // With the policy left as the harness sets it, a new student starts with zeros in both
    // assignments, not with empty cells.
    EXPECT_EQ(h.sheet().score(0, 0), ScoreCell::whole(0));
    EXPECT_EQ(h.sheet().score(1, 0), ScoreCell::whole(0));
    EXPECT_EQ(h.sheet().studentAlias(1), "AA");
    // Ann moved from place 0 to 1, and her Test score of 10 had to move along with her name and
    // alias.
    EXPECT_EQ(h.sheet().score(1, 1), ScoreCell::real(10));
    EXPECT_TRUE(h.document.unsavedChanges);
    // The list is compared in order: the scroll range takes the new count of 4 before the sheet is
    // redrawn.
    EXPECT_EQ(h.view.calls(), (QStringList{"setStudentScrollMaximum 4", "refreshSheet"}));
}

// Under blanks that are not graded yet, the new student's cells are empty,
// so that nothing counts until a score is entered.
TEST(AddStudent, UnderBlanksNotGradedLeavesTheNewCellsEmpty)
{
    CommandHarness h;
    buildClass(h);
    // The policy has to be in place before the command runs, because it decides how the new
    // student's cells are filled.
    h.document.policy = GradingPolicy{BlankCells::NotGraded, {}, {}};
    h.dialogs.expectInput("Aaron, Al").expectInput("Al");

    addStudent(h.context);

    ASSERT_EQ(h.sheet().studentName(0), "Aaron, Al");
    EXPECT_TRUE(h.sheet().score(0, 0).isEmpty());
    EXPECT_TRUE(h.sheet().score(1, 0).isEmpty());
    EXPECT_EQ(h.sheet().score(1, 1), ScoreCell::real(10));
}

TEST(AddStudent, KeepsTheFirst15CharactersOfTheAliasAndTheWholeName)
{
    CommandHarness h;
    const QString name(126, 'n'); // the longest name a record holds
    // The cut is silent: two replies and no message are scripted. The letters A to O are the 15
    // that stay.
    h.dialogs.expectInput(name).expectInput("ABCDEFGHIJKLMNOPQRSTUVW"); // 23 characters

    addStudent(h.context);

    ASSERT_EQ(h.sheet().studentCount(), 1);
    EXPECT_EQ(h.sheet().studentName(0), name);
    EXPECT_EQ(h.sheet().studentAlias(0), "ABCDEFGHIJKLMNO");
}

TEST(AddStudent, CancelAtEitherQuestionChangesNothingButMarksTheSheet)
{
    // The counter is the number of questions answered before the cancel: 0 cancels at the name, 1
    // at the alias. Each pass builds its own harness, so dialog numbers start at 0 and the class
    // is unchanged.
    for (int answered = 0; answered < 2; ++answered) {
        SCOPED_TRACE(answered);
        CommandHarness h;
        buildClass(h);
        const GradeSheet before = h.sheet();
        if (answered == 1)
            h.dialogs.expectInput("Dunn, Di");
        h.dialogs.expectInputCancel().expectMessage();

        addStudent(h.context);

        // The answered questions and the cancelled one come first, so the message is dialog 1 or
        // dialog 2.
        h.expectShownMessage(answered + 1, "Student Addition Canceled",
                             "Canceled Student Addition");
        EXPECT_EQ(h.sheet(), before);
        // The mark is set although the sheet compares equal to the copy taken before the command.
        EXPECT_TRUE(h.document.unsavedChanges);
        EXPECT_TRUE(h.view.calls().isEmpty());
    }
}

// A text that a record cannot hold is refused where it is typed, with the
// reason, and asked again with the typed text as default.
TEST(AddStudent, RefusesTextsTheFileCannotHoldAndAsksAgain)
{
    struct Case
    {
        const char* what;
        int question; // 0 name, 1 alias
        QString typed;
        QString message;
        QString title;
    };
    // One character over the limit of 126; the test above stores a name of exactly 126.
    const QString tooLong(127, 'x');
    const QString omega = QString(QChar(0x03A9));
    // This character lies outside the 16-bit range, so a QString holds it as two units. After the
    // 14 letters A to N it fills units 15 and 16, and a plain cut after 15 units would leave half
    // of it.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
    const Case cases[] = {
        {"name of 127 characters", 0, tooLong, textTooLongMessage(127, 126), "Text Too Long"},
        {"name with a Greek letter", 0, "Omega " + omega, characterNotStorableMessage(omega),
         "Character Not Allowed"},
        {"alias with a Greek letter", 1, omega + "mega", characterNotStorableMessage(omega),
         "Character Not Allowed"},
        // The cut to 15 characters keeps the emoji whole, and the refusal
        // names it whole.
        {"alias with an emoji at the cut", 1, "ABCDEFGHIJKLMN" + emoji + "Z",
         characterNotStorableMessage(emoji), "Character Not Allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandHarness h;
        if (c.question == 1)
            h.dialogs.expectInput("Ames, Al");
        // The script follows the question under test. For the name it is the bad name, the
        // message, the good name and the alias; for the alias it is the good name, the bad alias,
        // the message and the good alias.
        h.dialogs.expectInput(c.typed).expectMessage().expectInput(c.question == 0 ? "Ames, Al"
                                                                                   : "Al");
        if (c.question == 0)
            h.dialogs.expectInput("Al");

        addStudent(h.context);

        // A bad name is dialog 0 and its refusal dialog 1; a bad alias is dialog 1 and its refusal
        // dialog 2.
        const int refusal = c.question + 1;
        h.expectShownMessage(refusal, c.message, c.title, Buttons::Ok, Icon::Critical);
        // The default is the text exactly as typed. For the emoji case that includes the Z which
        // the cut to 15 would have dropped.
        h.expectShownInput(refusal + 1, c.question == 0 ? namePrompt : aliasPrompt, "Add Student",
                           c.typed);
        ASSERT_EQ(h.sheet().studentCount(), 1);
        EXPECT_EQ(h.sheet().studentName(0), "Ames, Al");
        EXPECT_EQ(h.sheet().studentAlias(0), "Al");
    }
    // Characters of the code page beyond ASCII are fine.
    CommandHarness h;
    // The euro sign is not part of Latin-1, so a check against Latin-1 alone would wrongly refuse
    // this name.
    h.dialogs.expectInput(QString::fromUtf8("Müller, Zoë €")).expectInput("Zo");
    addStudent(h.context);
    EXPECT_EQ(h.sheet().studentName(0), QString::fromUtf8("Müller, Zoë €"));
}

TEST(AddStudent, RefusesAStudentBeyondTheMostAFileCanCount)
{
    CommandHarness h;
    // The students go straight into the sheet, since running the command 32767 times would mean
    // scripting two replies for each.
    for (int s = 0; s < GradeSheet::maxCount; ++s)
        h.sheet().appendStudent("x", "x");
    h.dialogs.expectMessage();

    addStudent(h.context);

    // Dialog 0 is already the refusal, so the command checks the count before it asks for a name.
    h.expectShownMessage(0,
                         "This grade sheet already holds 32767 students, the most a grade "
                         "sheet can hold.",
                         "Error", Buttons::Ok, Icon::Critical);
    EXPECT_EQ(h.sheet().studentCount(), GradeSheet::maxCount);
    EXPECT_TRUE(h.document.unsavedChanges);
}

// --------------------------------------------------------------- Edit Student

TEST(EditStudent, StoresOnlyTheRepliesThatAreNotNc)
{
    struct Case
    {
        const char* what;
        QString name, alias;
        QString expectedName, expectedAlias;
    };
    // Only lowercase "nc" means keep; "NC" is stored as a name. The last row differs from Add
    // Student, where the same 23 letters are cut to 15.
    const Case cases[] = {
        {"new alias only", "nc", "B2", "Brown, Bob", "B2"},
        {"new name only", "Baker, Bo", "nc", "Baker, Bo", "BB"},
        {"both nc", "nc", "nc", "Brown, Bob", "BB"},
        {"OK on both defaults", "Brown, Bob", "BB", "Brown, Bob", "BB"},
        {"NC is a name", "NC", "nc", "NC", "BB"},
        {"an alias is not cut", "nc", "ABCDEFGHIJKLMNOPQRSTUVW", "Brown, Bob",
         "ABCDEFGHIJKLMNOPQRSTUVW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandHarness h;
        buildClass(h);
        h.dialogs.expectInput("Edit Student", "2").expectInput(c.name).expectInput(c.alias);

        editStudent(h.context);

        h.expectShownInput(0, "Please enter the student number that you wish to edit.",
                           "Edit Student", QString());
        h.expectShownInput(1, "What is the student's name? (no more than 15 characters)",
                           "Edit Student", "Brown, Bob");
        h.expectShownInput(2, aliasPrompt, "Edit Student", "BB");
        // Found again by alias or score, since a new name may move the student.
        int s = 0;
        // "NC" sorts after "Clark, Cy" and so moves Bob from place 1 to 2. His Quiz score of 2
        // finds him in either place, and the bound of 3 ends the search if that score is lost.
        while (s < 3 && h.sheet().score(0, s) != ScoreCell::real(2))
            ++s;
        ASSERT_LT(s, 3);
        EXPECT_EQ(h.sheet().studentName(s), c.expectedName);
        EXPECT_EQ(h.sheet().studentAlias(s), c.expectedAlias);
        EXPECT_EQ(h.sheet().score(1, s), ScoreCell::real(20));
        // Editing leaves the number of students alone, so no scroll call is expected. The redraw
        // comes even when both replies were "nc".
        EXPECT_EQ(h.view.calls(), QStringList{"refreshSheet"});
    }
}

TEST(EditStudent, ANewNameMovesTheStudentWithAliasAndScores)
{
    CommandHarness h;
    buildClass(h);
    h.dialogs.expectInput("1").expectInput("Zane, Ann").expectInput("nc");

    editStudent(h.context);

    // Ann goes from place 0 to 2 because Zane sorts after Clark, and the other two each move up
    // one place.
    EXPECT_EQ(h.sheet().studentName(2), "Zane, Ann");
    EXPECT_EQ(h.sheet().studentAlias(2), "AA");
    EXPECT_EQ(h.sheet().score(0, 2), ScoreCell::real(1));
    EXPECT_EQ(h.sheet().studentName(0), "Brown, Bob");
}

TEST(EditStudent, CancelAtTheNameOrAliasKeepsTheStudent)
{
    struct Case
    {
        bool atAlias;
        QString message;
    };
    for (const Case& c :
         {Case{false, "Student Addition Canceled"}, Case{true, "Student Edit Canceled"}}) {
        SCOPED_TRACE(c.message.toStdString());
        CommandHarness h;
        buildClass(h);
        const GradeSheet before = h.sheet();
        h.dialogs.expectInput("2");
        // The new name has been accepted by the time the alias is cancelled, yet the sheet must
        // stay equal to the copy. The command may therefore store nothing until both replies are
        // in.
        if (c.atAlias)
            h.dialogs.expectInput("Other, Name");
        h.dialogs.expectInputCancel().expectMessage();

        editStudent(h.context);

        h.expectShownMessage(c.atAlias ? 3 : 2, c.message, "Edit Student");
        EXPECT_EQ(h.sheet(), before);
        EXPECT_TRUE(h.document.unsavedChanges);
        EXPECT_TRUE(h.view.calls().isEmpty());
    }
}

TEST(EditStudent, RefusesANameTheFileCannotHold)
{
    CommandHarness h;
    buildClass(h);
    const QString tooLong(200, 'y');
    // The dialogs are the number, the long name, the refusal, the name again and the alias, which
    // puts the refusal at 2 and the repeated question at 3.
    h.dialogs.expectInput("1").expectInput(tooLong).expectMessage().expectInput("nc").expectInput(
        "nc");

    editStudent(h.context);

    h.expectShownMessage(2, textTooLongMessage(200, 126), "Text Too Long", Buttons::Ok,
                         Icon::Critical);
    // The repeated question offers the refused text, not the stored name; "nc" still keeps the
    // stored one.
    EXPECT_EQ(h.dialogs.shown(3).defaultText, tooLong);
    EXPECT_EQ(h.sheet().studentName(0), "Adams, Ann");
}

TEST(EditStudent, OnAnEmptySheetOnlySaysSo)
{
    CommandHarness h;
    h.dialogs.expectMessage();
    editStudent(h.context);
    // As the first dialog is this message, the student number is not asked for at all.
    h.expectShownMessage(0, "There are no students to which you can edit.", "Error", Buttons::Ok,
                         Icon::Critical);
    EXPECT_TRUE(h.document.unsavedChanges);
    EXPECT_TRUE(h.view.calls().isEmpty());
}

// ------------------------------------------------ student numbers (Edit, Remove)

using StudentCommand = void (*)(CommandContext&);

// One row for each command that asks for a student number, so that the same bad replies run
// through both. The title and the closing message are what differ between them.
struct NumberCommand
{
    const char* name;
    StudentCommand run;
    QString title;
    QString canceled;
};
const NumberCommand numberCommands[] = {
    {"edit", editStudent, "Edit Student", "Student Editing Canceled"},
    {"remove", removeStudent, "Remove Student", "Student removal Canceled"},
};

TEST(StudentNumbers, InvalidNumbersAreRefusedAlikeAndCancelStops)
{
    // The class has three students, so 4 is the first number past the end. "-0.5" is refused,
    // while the fraction 0.3 in a later test picks student 1: truncating toward zero before the
    // range check would treat the two alike.
    const QString invalid[] = {"0", "-2", "4", "abc", "", "  ", "-0.5"};
    for (const NumberCommand& command : numberCommands) {
        for (const QString& reply : invalid) {
            SCOPED_TRACE(std::string(command.name) + " " + reply.toStdString());
            CommandHarness h;
            buildClass(h);
            const GradeSheet before = h.sheet();
            // Cancel on the refusal leads to one closing message and not to another question.
            h.dialogs.expectInput(reply).expectMessage(Reply::Cancel).expectMessage();

            command.run(h.context);

            h.expectShownMessage(1, invalidNumber, "Error", Buttons::OkCancel);
            h.expectShownMessage(2, command.canceled, command.title);
            EXPECT_EQ(h.sheet(), before);
            EXPECT_TRUE(h.document.unsavedChanges);
            EXPECT_TRUE(h.view.calls().isEmpty());
        }
    }
}

TEST(StudentNumbers, OkAfterARefusalAsksTheNumberAgain)
{
    CommandHarness h;
    buildClass(h);
    h.dialogs.expectInput("9").expectMessage(Reply::Ok).expectInput("3");
    removeStudent(h.context);
    // Dialog 0 is the first question and 1 the refusal, so 2 is the question asked again.
    EXPECT_EQ(h.dialogs.shown(2).prompt,
              "Please enter the student number that you wish to remove.");
    EXPECT_EQ(h.sheet().studentCount(), 2);
    EXPECT_EQ(h.sheet().studentName(1), "Brown, Bob");
}

// A number with a fraction picks the whole number below it, and one between
// 0 and 1 picks student 1.
TEST(StudentNumbers, AFractionPicksTheWholeNumberBelow)
{
    // "2.99" picks 2, so nothing is rounded up. " 2abc" shows that leading blanks and trailing
    // letters are passed over, and "1e0" that an exponent is read as part of the number.
    const std::pair<QString, QString> cases[] = {
        {"2.5", "Brown, Bob"}, {"0.3", "Adams, Ann"},   {"2.99", "Brown, Bob"},
        {"3", "Clark, Cy"},    {" 2abc", "Brown, Bob"}, {"1e0", "Adams, Ann"},
    };
    for (const auto& [reply, removed] : cases) {
        SCOPED_TRACE(reply.toStdString());
        CommandHarness h;
        buildClass(h);
        h.dialogs.expectInput(reply);
        removeStudent(h.context);
        ASSERT_EQ(h.sheet().studentCount(), 2);
        // The three names differ, so two students left and this name absent proves that the right
        // one went.
        for (int s = 0; s < 2; ++s)
            EXPECT_NE(h.sheet().studentName(s), removed);
    }
}

// ------------------------------------------------------------- Remove Student

TEST(RemoveStudent, LaterStudentsMoveUpWithAliasesAndScores)
{
    CommandHarness h;
    buildClass(h);
    h.dialogs.expectInput("Remove Student", "2");

    removeStudent(h.context);

    ASSERT_EQ(h.sheet().studentCount(), 2);
    EXPECT_EQ(h.sheet().studentName(1), "Clark, Cy");
    EXPECT_EQ(h.sheet().studentAlias(1), "CC");
    // Clark moves from place 2 to 1 and must bring both scores, 3 and 30; Bob's 2 and 20 would
    // show here if only names moved.
    EXPECT_EQ(h.sheet().score(0, 1), ScoreCell::real(3));
    EXPECT_EQ(h.sheet().score(1, 1), ScoreCell::real(30));
    EXPECT_EQ(h.sheet().studentName(0), "Adams, Ann");
    EXPECT_TRUE(h.document.unsavedChanges);
    EXPECT_EQ(h.view.calls(), (QStringList{"setStudentScrollMaximum 2", "refreshSheet"}));
}

TEST(RemoveStudent, TheLastStudentIsOnlyDropped)
{
    CommandHarness h;
    buildClass(h);
    h.dialogs.expectInput("3");
    removeStudent(h.context);
    ASSERT_EQ(h.sheet().studentCount(), 2);
    EXPECT_EQ(h.sheet().studentName(0), "Adams, Ann");
    EXPECT_EQ(h.sheet().score(1, 1), ScoreCell::real(20));

    // Both replies are queued before the two runs. Once Ann is gone Bob is number 1, so the same
    // reply removes him too.
    h.dialogs.expectInput("1").expectInput("1");
    removeStudent(h.context);
    removeStudent(h.context);
    EXPECT_EQ(h.sheet().studentCount(), 0);
    // The scroll range has to follow the count down to 0 when the last student goes.
    EXPECT_EQ(h.view.studentScrollMaximum(), 0);
}

TEST(RemoveStudent, OnAnEmptySheetOnlySaysSo)
{
    CommandHarness h;
    h.dialogs.expectMessage();
    removeStudent(h.context);
    h.expectShownMessage(0, "There are no students to remove", "Error", Buttons::Ok,
                         Icon::Critical);
    EXPECT_TRUE(h.document.unsavedChanges);
    EXPECT_TRUE(h.view.calls().isEmpty());
}

} // namespace
