/*
 * Runs the two score input commands, one by assignment and one by student, against a scripted
 * dialog service, then checks the stored cells, the questions and messages shown, and the calls
 * made on the view. A test builds a sheet in a command harness, queues the replies in the order
 * the dialogs will ask for them, and runs the command on the harness's context. The replies must
 * be queued before the command runs, since the questions are answered while it is running. Shown
 * dialogs are counted from 0, messages included: the assignment or student number comes first,
 * then one question per score. Cells are addressed as score(assignment, student), both from 0,
 * while the numbers typed in replies count from 1.
 */
#include "ScoreInputCommands.h"

#include "CommandHarness.h"
#include "NumberText.h"
#include "ScopedLocale.h"

namespace {

using Reply = DialogService::Reply;
using Buttons = DialogService::Buttons;
using Icon = DialogService::Icon;

using InputCommand = void (*)(CommandContext&);

// Three students and two assignments, every cell 0.
void buildClass(CommandHarness& h)
{
    // Students come first and assignments second, each assignment with its point value. Two of one
    // and three of the other make a swapped index in score(assignment, student) show up.
    h.build({{"Adams, Ann", "AA"}, {"Brown, Bob", "BB"}, {"Clark, Cy", "CC"}},
            {{"Quiz", 10}, {"Test", 100}});
}

// Builds the full question asked for one cell. The value is the assignment's point value as text,
// not the score in the cell; the score is offered separately as the default text of the input.
QString scorePrompt(const QString& student, const QString& assignment, const QString& value)
{
    // The tests compare this text as a whole, so a change to the wording, the blank lines or the
    // order in the commands has to be made here too.
    return "Student: " + student + "\n\nAssignment: " + assignment + "\nValue: " + value +
           "\n\nWhat was this student's score on this assignment?\n"
           "(Any non-integer values will be rounded...E = Excused)";
}

// Shows how a typed reply is turned into a cell. The sign is dropped, and a fraction of one half
// or more goes up to the next whole number while a smaller one is kept as typed: "-6.5" gives 7,
// "7.4" stays 7.4. Text after a leading number is ignored, so " 9.5 pts" is read as 9.5 and stored
// as 10. An E in either case means excused when it stands alone; "Ex" and "abc" give 0.
TEST(ScoreInput, RepliesBecomeExcusedOrRealNumbers)
{
    const std::pair<QString, ScoreCell> cases[] = {
        {"7", ScoreCell::real(7)},     {"7.5", ScoreCell::real(8)},
        {"7.4", ScoreCell::real(7.4)}, {"-6", ScoreCell::real(6)},
        {"e", ScoreCell::text("E")},   {"E", ScoreCell::text("E")},
        {"abc", ScoreCell::real(0)},   {"99.4", ScoreCell::real(99.4)},
        {"1e2", ScoreCell::real(100)}, {" 9.5 pts", ScoreCell::real(10)},
        {"-6.5", ScoreCell::real(7)},  {"Ex", ScoreCell::real(0)},
    };
    for (const auto& [reply, stored] : cases) {
        SCOPED_TRACE(reply.toStdString());
        CommandHarness h;
        // Worth 100 points so that no reply in the table goes above the value, the largest being
        // "1e2", exactly 100. A higher score would bring up a confirmation that this script does
        // not answer.
        h.build({{"Adams, Ann", "AA"}}, {{"Quiz", 100}});
        h.dialogs.expectInput("1").expectInput(reply);
        inputAssignmentScores(h.context);
        EXPECT_EQ(h.sheet().score(0, 0), stored);
    }
}

// A score too large to read or to hold is refused and asked again; one above
// the point value is stored only when the teacher keeps it.
TEST(ScoreInput, LargeRepliesAreRefusedOrConfirmed)
{
    // Two refusals with different reasons: this one is for a reply that overflows when read as a
    // number, such as 1e999 or 400 nines, the next for a number that can be read but is above
    // 32767.
    const QString unreadable = "That score is too large to be read as a number.\n"
                               "Please type the score again (at most 32767), or E for excused.";
    const QString aboveLargest =
        "A score can be at most 32767, the largest number a grade sheet holds.\n"
        "Please type the score again, or E for excused.";
    struct Case
    {
        QString reply;
        QString message; // empty: no message
        QString title;
        Buttons buttons;
        Icon icon;
        Reply answer;
        ScoreCell stored; // after the answer (and, when asked again, "8")
    };
    const QString keep250 =
        "The score 250 is more than the 20 points this assignment is worth.\n\nKeep it?";
    // The limits are tested after rounding. "32767.4" keeps its fraction and is above 32767, so it
    // is refused, while "32766.5" becomes 32767 and may be kept. "19.5" becomes 20, which equals
    // the point value and needs no question, and "1e-999" is too small to hold and becomes 0
    // without a message.
    const Case cases[] = {
        {"1e999", unreadable, "Score Too Large", Buttons::Ok, Icon::Critical, Reply::Ok,
         ScoreCell::real(8)},
        {QString(400, u'9'), unreadable, "Score Too Large", Buttons::Ok, Icon::Critical, Reply::Ok,
         ScoreCell::real(8)},
        {"-1e400", unreadable, "Score Too Large", Buttons::Ok, Icon::Critical, Reply::Ok,
         ScoreCell::real(8)},
        {"32767.4", aboveLargest, "Score Too Large", Buttons::Ok, Icon::Critical, Reply::Ok,
         ScoreCell::real(8)},
        {"77777", aboveLargest, "Score Too Large", Buttons::Ok, Icon::Critical, Reply::Ok,
         ScoreCell::real(8)},
        {"250", keep250, "Check Score", Buttons::YesNo, Icon::None, Reply::No, ScoreCell::real(8)},
        {"250", keep250, "Check Score", Buttons::YesNo, Icon::None, Reply::Yes,
         ScoreCell::real(250)},
        {"32766.5",
         "The score 32767 is more than the 20 points this assignment is worth.\n\n"
         "Keep it?",
         "Check Score", Buttons::YesNo, Icon::None, Reply::Yes, ScoreCell::real(32767)},
        {"19.5", QString(), QString(), Buttons::Ok, Icon::None, Reply::Ok, ScoreCell::real(20)},
        {"1e-999", QString(), QString(), Buttons::Ok, Icon::None, Reply::Ok, ScoreCell::real(0)},
    };
    for (const Case& c : cases) {
        // Shortened because one of the replies is 400 digits long.
        SCOPED_TRACE(c.reply.left(20).toStdString());
        CommandHarness h;
        h.build({{"Adams, Ann", "AA"}}, {{"Quiz", 20}});
        // A known score other than 0, so that the repeated question can prove that the refused
        // reply was not stored: it must still offer "5".
        h.sheet().setScore(0, 0, ScoreCell::whole(5));
        h.dialogs.expectInput("1").expectInput(c.reply);
        // Yes is the one answer that stores the reply. Both OK on a refusal and No on the
        // confirmation lead back to the same question, which the script then answers with "8".
        const bool askedAgain = !c.message.isEmpty() && c.answer != Reply::Yes;
        if (!c.message.isEmpty())
            h.dialogs.expectMessage(c.answer);
        if (askedAgain)
            h.dialogs.expectInput("8");

        inputAssignmentScores(h.context);

        // Dialog 0 asks for the assignment, 1 for the score, 2 is the message, and 3 is the
        // question asked again.
        if (!c.message.isEmpty())
            h.expectShownMessage(2, c.message, c.title, c.buttons, c.icon);
        if (askedAgain) // the same question, on the unchanged cell
            h.expectShownInput(3, scorePrompt("Adams, Ann", "Quiz", "20"),
                               "Input Assignment Scores", "5");
        EXPECT_EQ(h.sheet().score(0, 0), c.stored);
    }
}

// "9,5" is 9.5 (stored as 10) where the locale writes decimals with a comma;
// a reply whose digits after a comma would be lost is refused with the
// reason and asked again, in any locale.
TEST(ScoreInput, ACommaIsADecimalMarkWhereTheLocaleWritesOne)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale french(QLocale::French, QLocale::France);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // A comma counts as the decimal mark just once: German "1,5,0" would lose the digits after its
    // second comma and is refused. In English "9,5" and "1,000" are refused alike, since neither
    // is taken as a grouped number, but "7," has no digits after the comma to lose and is read as
    // 7. A point is read as a decimal mark in German as well.
    const struct
    {
        QLocale locale;
        QString reply;
        bool refused; // then asked again and answered "8"
        ScoreCell stored;
    } cases[] = {
        {german, "9,5", false, ScoreCell::real(10)},
        {german, "7,4", false, ScoreCell::real(7.4)},
        {french, " -7,4", false, ScoreCell::real(7.4)},
        {german, "7.4", false, ScoreCell::real(7.4)},
        {german, "1,5,0", true, ScoreCell::real(8)},
        {english, "9,5", true, ScoreCell::real(8)},
        {english, "1,000", true, ScoreCell::real(8)},
        {english, "7,", false, ScoreCell::real(7)},
        {english, "7.4", false, ScoreCell::real(7.4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.locale.name() + " " + c.reply).toStdString());
        // Declared before the harness and held to the end of the loop body, so it is alive for the
        // whole run of the command, and each case starts with its own locale.
        const ScopedLocale locale(c.locale);
        CommandHarness h;
        h.build({{"Adams, Ann", "AA"}}, {{"Quiz", 20}});
        h.dialogs.expectInput("1").expectInput(c.reply);
        // A refusal costs one message and one more question, so the script needs both replies, and
        // the message is dialog 2.
        if (c.refused)
            h.dialogs.expectMessage().expectInput("8");
        inputAssignmentScores(h.context);
        EXPECT_EQ(h.sheet().score(0, 0), c.stored);
        if (c.refused) {
            // The advice in the message follows the locale: the example with a comma is offered
            // where a comma would be understood.
            const QString example = writesDecimalComma(c.locale) ? "7,5 or 7.5" : "7.5";
            h.expectShownMessage(2,
                                 "The score \u201c" + c.reply +
                                     "\u201d cannot be read: the digits after its comma would "
                                     "be lost.\nPlease type the score again (such as " +
                                     example + "), or E for excused.",
                                 "Score Not Read", Buttons::Ok, Icon::Critical);
        }
    }
}

// A score above the point value that the cell already holds is not asked
// about again (OK on the offered value).
TEST(ScoreInput, AKeptScoreIsNotAskedAboutAgain)
{
    CommandHarness h;
    h.build({{"Adams, Ann", "AA"}}, {{"Quiz", 20}});
    h.sheet().setScore(0, 0, ScoreCell::real(25));
    // No message is scripted, although 25 is above the 20 points: a reply equal to what the cell
    // holds goes through without the confirmation.
    h.dialogs.expectInput("1").expectInput("25");
    inputAssignmentScores(h.context);
    EXPECT_EQ(h.sheet().score(0, 0), ScoreCell::real(25));
}

// An assignment worth no points is all extra credit: nothing is asked.
TEST(ScoreInput, NoPointAssignmentsTakeAnyScoreUpToTheLimit)
{
    CommandHarness h;
    // Without an exception for a value of 0, the 5 typed below would count as more than the
    // assignment is worth and bring up the confirmation.
    h.build({{"Adams, Ann", "AA"}}, {{"Bonus", 0}});
    h.dialogs.expectInput("1").expectInput("5");
    inputAssignmentScores(h.context);
    EXPECT_EQ(h.sheet().score(0, 0), ScoreCell::real(5));
}

// Follows one assignment down the roster. "-2" picks the second assignment because this command
// drops the sign, and the three replies after it go to the students in sheet order. The cell's
// present score is the offered text, so Brown's excused cell offers "E". The other assignment must
// stay untouched, and the view is refreshed once, after the whole chain.
TEST(ScoreInput, TheAssignmentChainAsksEveryStudentInOrder)
{
    CommandHarness h;
    buildClass(h);
    h.sheet().setScore(1, 1, ScoreCell::text("E"));
    h.dialogs.expectInput("Input Assignment Scores", "-2")
        .expectInput("Input Assignment Scores", "88")
        .expectInput("Input Assignment Scores", "E")
        .expectInput("Input Assignment Scores", "91.5");

    inputAssignmentScores(h.context);

    h.expectShownInput(0, "What assignment do you want to input scores for?",
                       "Input Assignment Scores", QString());
    h.expectShownInput(1, scorePrompt("Adams, Ann", "Test", "100"), "Input Assignment Scores", "0");
    h.expectShownInput(2, scorePrompt("Brown, Bob", "Test", "100"), "Input Assignment Scores", "E");
    h.expectShownInput(3, scorePrompt("Clark, Cy", "Test", "100"), "Input Assignment Scores", "0");
    EXPECT_EQ(h.sheet().score(1, 0), ScoreCell::real(88));
    EXPECT_EQ(h.sheet().score(1, 1), ScoreCell::text("E"));
    EXPECT_EQ(h.sheet().score(1, 2), ScoreCell::real(92));
    EXPECT_EQ(h.sheet().score(0, 0), ScoreCell::whole(0));
    EXPECT_TRUE(h.document.unsavedChanges);
    EXPECT_EQ(h.view.calls(), (QStringList{"hideEntryField", "refreshSheet"}));
}

// The mirror of the assignment chain: "3" picks the third student, whose assignments are then
// asked in sheet order, so the student index stays at 2 while the assignment index runs.
TEST(ScoreInput, TheStudentChainAsksEveryAssignmentInOrder)
{
    CommandHarness h;
    buildClass(h);
    h.dialogs.expectInput("Input Student Scores", "3")
        .expectInput("Input Student Scores", "9")
        .expectInput("Input Student Scores", "77");

    inputStudentScores(h.context);

    h.expectShownInput(0, "What student do you want to input scores for?", "Input Student Scores",
                       QString());
    h.expectShownInput(1, scorePrompt("Clark, Cy", "Quiz", "10"), "Input Student Scores", "0");
    h.expectShownInput(2, scorePrompt("Clark, Cy", "Test", "100"), "Input Student Scores", "0");
    EXPECT_EQ(h.sheet().score(0, 2), ScoreCell::real(9));
    EXPECT_EQ(h.sheet().score(1, 2), ScoreCell::real(77));
    EXPECT_EQ(h.view.calls(), (QStringList{"hideEntryField", "refreshSheet"}));
}

// OK on the offered value keeps it, as a real number.
TEST(ScoreInput, OkOnTheDefaultKeepsTheValueAsARealNumber)
{
    CommandHarness h;
    h.build({{"Adams, Ann", "AA"}, {"Brown, Bob", "BB"}}, {{"Quiz", 10}});
    // A score held as text is offered as that text. Accepting it stores the number it stands for,
    // so the kind of the cell changes while its value stays 8.3.
    h.sheet().setScore(0, 1, ScoreCell::text("8.3"));
    h.dialogs.expectInput("1").expectInput("0").expectInput("8.3");
    inputAssignmentScores(h.context);
    EXPECT_EQ(h.dialogs.shown(2).defaultText, "8.3");
    EXPECT_EQ(h.sheet().score(0, 0), ScoreCell::real(0));
    EXPECT_EQ(h.sheet().score(0, 1), ScoreCell::real(8.3));
}

// Cancels at the third score of a chain. The two scores already given stay stored, the third cell
// keeps its 0, and a message says that the remainder was canceled.
TEST(ScoreInput, CancelInTheChainKeepsTheScoresGivenAndShowsThem)
{
    struct Case
    {
        InputCommand run;
        QString number;
        QString message;
    };
    const Case cases[] = {
        {inputAssignmentScores, "1", "Remainder of Input Assignment Scores have been canceled"},
        {inputStudentScores, "1", "Remainder of Input Student Scores have been canceled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        CommandHarness h;
        // Three by three, so that either chain has a third cell left to cancel at.
        h.build({{"Adams, Ann", "AA"}, {"Brown, Bob", "BB"}, {"Clark, Cy", "CC"}},
                {{"Quiz", 10}, {"Test", 100}, {"Essay", 50}});
        h.dialogs.expectInput(c.number).expectInput("5").expectInput("6").expectInputCancel();
        h.dialogs.expectMessage();

        c.run(h.context);

        // The number, two scores and the canceled question are dialogs 0 to 3, which makes the
        // message dialog 4.
        h.expectShownMessage(4, c.message, "Cancelation");
        const bool byAssignment = c.run == inputAssignmentScores;
        EXPECT_EQ(h.sheet().score(0, 0), ScoreCell::real(5));
        // The second score lands on the next student in the assignment chain, but on the next
        // assignment in the student chain.
        EXPECT_EQ(byAssignment ? h.sheet().score(0, 1) : h.sheet().score(1, 0), ScoreCell::real(6));
        EXPECT_EQ(byAssignment ? h.sheet().score(0, 2) : h.sheet().score(2, 0),
                  ScoreCell::whole(0));
        // The grid shows the kept scores before the message.
        EXPECT_EQ(h.view.calls(), (QStringList{"hideEntryField", "refreshSheet"}));
    }
}

// An empty cell is offered as an empty field, and an empty reply ends the chain with a message
// just as Cancel does. The cell therefore stays empty and does not become 0.
TEST(ScoreInput, AnEmptyCellOffersAnEmptyFieldSoOkEndsTheChain)
{
    CommandHarness h;
    h.build({{"Adams, Ann", "AA"}}, {{"Quiz", 10}});
    h.sheet().setScore(0, 0, ScoreCell());
    h.dialogs.expectInput("1").expectInput(QString()).expectMessage();
    inputStudentScores(h.context);
    EXPECT_EQ(h.dialogs.shown(1).defaultText, QString());
    EXPECT_TRUE(h.sheet().score(0, 0).isEmpty());
}

// An invalid number is asked again without a message. The assignment command
// drops the sign, the student command does not.
TEST(ScoreInput, InvalidNumbersAreAskedAgainSilently)
{
    struct Case
    {
        InputCommand run;
        QString title;
        QStringList replies; // the last one is valid
        int chosen;          // the assignment or student asked about
    };
    // With two assignments "3" is out of range, as is "4" with three students. A fraction is cut
    // off after the number is accepted: "2.5" picks the second student, and "0.3" is let through
    // and picks the first entry, although a plain "0" is asked again.
    const Case cases[] = {
        {inputAssignmentScores, "Input Assignment Scores", {"0", "3", "abc", "-2"}, 1},
        {inputAssignmentScores, "Input Assignment Scores", {"0.3"}, 0},
        {inputStudentScores, "Input Student Scores", {"-2", "4", "0", "x", "2.5"}, 1},
        {inputStudentScores, "Input Student Scores", {"0.3"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replies.join(' ').toStdString());
        CommandHarness h;
        buildClass(h);
        for (const QString& reply : c.replies)
            h.dialogs.expectInput(c.title, reply);
        h.dialogs.expectInputCancel().expectMessage();

        c.run(h.context);

        // The replies take up dialogs 0 to size - 1, so the dialog at index size is the first
        // score question. Its prompt tells which assignment or student was picked.
        const auto& chainStart = h.dialogs.shown(int(c.replies.size()));
        const bool byAssignment = c.run == inputAssignmentScores;
        EXPECT_EQ(chainStart.prompt,
                  byAssignment
                      ? scorePrompt("Adams, Ann", c.chosen == 0 ? "Quiz" : "Test",
                                    c.chosen == 0 ? "10" : "100")
                      : scorePrompt(c.chosen == 0 ? "Adams, Ann" : "Brown, Bob", "Quiz", "10"));
    }
}

// Canceling the very first question leaves the sheet equal to the copy taken before. The entry
// field has been hidden by then, but no refresh follows, unlike a cancel later in the chain.
TEST(ScoreInput, CancelAtTheNumberEndsWithoutRefresh)
{
    const std::pair<InputCommand, QString> cases[] = {
        {inputAssignmentScores, "Input Assignment Scores Canceled"},
        {inputStudentScores, "Input Student Scores Canceled"},
    };
    for (const auto& [run, message] : cases) {
        SCOPED_TRACE(message.toStdString());
        CommandHarness h;
        buildClass(h);
        const GradeSheet before = h.sheet();
        h.dialogs.expectInputCancel().expectMessage();
        run(h.context);
        h.expectShownMessage(1, message, "Cancelation");
        EXPECT_EQ(h.sheet(), before);
        EXPECT_TRUE(h.document.unsavedChanges);
        EXPECT_EQ(h.view.calls(), QStringList{"hideEntryField"});
    }
}

// Both commands need at least one student and one assignment and give the same texts. Students are
// checked first, so a sheet with neither reports the missing students. The refusal is dialog 0: no
// number is asked for.
TEST(ScoreInput, SheetsWithoutStudentsOrAssignmentsAreRefused)
{
    const QString noStudents = "There are no students to which you can input scores.";
    const QString noAssignments = "There are no assignments to which you can input scores.";
    for (InputCommand run : {inputAssignmentScores, inputStudentScores}) {
        CommandHarness empty;
        empty.dialogs.expectMessage();
        run(empty.context);
        empty.expectShownMessage(0, noStudents, "Error", Buttons::Ok, Icon::Critical);
        EXPECT_TRUE(empty.document.unsavedChanges);
        EXPECT_EQ(empty.view.calls(), QStringList{"hideEntryField"});

        CommandHarness studentsOnly;
        studentsOnly.build({{"Adams, Ann", "AA"}});
        studentsOnly.dialogs.expectMessage();
        run(studentsOnly.context);
        studentsOnly.expectShownMessage(0, noAssignments, "Error", Buttons::Ok, Icon::Critical);

        CommandHarness assignmentsOnly;
        assignmentsOnly.build({}, {{"Quiz", 10}});
        assignmentsOnly.dialogs.expectMessage();
        run(assignmentsOnly.context);
        assignmentsOnly.expectShownMessage(0, noStudents, "Error", Buttons::Ok, Icon::Critical);
    }
}

} // namespace
