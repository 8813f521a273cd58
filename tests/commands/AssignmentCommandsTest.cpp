/*
 * Drives the Add, Edit and Remove Assignment commands through scripted dialogs and checks what
 * they ask, store and leave alone. A test builds a class, queues the replies in the order the
 * command will ask for them, runs the command, and then looks at the dialogs shown, the sheet, the
 * unsaved flag and the calls to the view. Dialogs are numbered from 0 in the order shown,
 * questions and messages together, so one more question in a command shifts the later numbers. The
 * last tests set a grading policy as well and check that its categories follow the assignments.
 */
#include "AssignmentCommands.h"

#include "CommandHarness.h"
#include "TextRefusal.h"

#include <optional>

namespace {

using Reply = DialogService::Reply;
using Buttons = DialogService::Buttons;
using Icon = DialogService::Icon;

// Add and Edit ask for the value with the same words, so the tests of both use this constant.
const QString valuePrompt =
    "What is the assignments value?\n(Any non-integer values will be rounded)";
const QString invalidValue =
    "Please enter a valid value for the assignment.  Click Ok to go back and give the "
    "assignment a value.  Clicking cancel will cancel adding this assignmnet.";
const QString invalidNumber = "Please enter a valid assignment number.  Click OK to go back "
                              "and try again or click cancel to quit.";
const QString invalidName = "Please enter a valid assignment name.  Click OK to go back and "
                            "try again or click cancel to quit.";

// Two students; three assignments whose cells tell them apart (assignment a,
// student s holds 10a + s).
void buildClass(CommandHarness& h)
{
    h.build({{"Adams, Ann", "AA"}, {"Brown, Bob", "BB"}},
            {{"Quiz 1", 10}, {"Quiz 2", 20}, {"Test", 100}});
    // Here a counts from 0, so the columns hold 10 and 11, 20 and 21, 30 and 31. No two cells are
    // equal, which lets a test notice a score that ended up in the wrong column or row.
    for (int a = 0; a < 3; ++a)
        for (int s = 0; s < 2; ++s)
            h.sheet().setScore(a, s, ScoreCell::real(10 * (a + 1) + s));
}

// ------------------------------------------------------------ point values

// Each reply to the value question of Add: the value stored, or none for a
// refusal (then Cancel at the refusal ends the command).
TEST(PointValue, RepliesAreReadRoundedHalfUpAndRangeTestedFirst)
{
    // The range test sees the number before rounding: 999.3 would round to 999 but is refused, and
    // 0.4 is refused while 0.5 is stored as 1. Zero is accepted just as the text "0"; "00", "0.0"
    // and " 0" are refused. A number at the start of the reply is enough, so "12abc" gives 12.
    const std::pair<QString, std::optional<qint16>> cases[] = {
        {"0", 0},
        {"0.4", std::nullopt},
        {"-5", std::nullopt},
        {"0.5", 1},
        {"2.5", 3},
        {"2.4", 2},
        {"999", 999},
        {"999.3", std::nullopt},
        {"999.5", std::nullopt},
        {"1e2", 100},
        {"12abc", 12},
        {"abc", std::nullopt},
        {"00", std::nullopt},
        {"0.0", std::nullopt},
        {" 0", std::nullopt},
        {" 7", 7},
        {"1000", std::nullopt},
        {"1", 1},
    };
    for (const auto& [reply, stored] : cases) {
        SCOPED_TRACE(reply.toStdString());
        CommandHarness h;
        buildClass(h);
        // A copy taken before the command runs, to compare the whole sheet with afterwards.
        const GradeSheet before = h.sheet();
        h.dialogs.expectInput("Essay").expectInput("Assignment Value Here", reply);
        // A refused value takes two more dialogs: the refusal, answered with Cancel, and the
        // closing message that the command was canceled.
        if (!stored)
            h.dialogs.expectMessage(Reply::Cancel).expectMessage();

        addAssignment(h.context);

        h.expectShownInput(1, valuePrompt, "Assignment Value Here", "Add Assignment");
        if (stored) {
            // Stops the case when no column was added, since the next line reads the fourth
            // assignment.
            ASSERT_EQ(h.sheet().assignmentCount(), 4);
            EXPECT_EQ(h.sheet().assignmentValue(3), *stored);
            EXPECT_EQ(h.view.calls(), QStringList{"refreshSheet"});
        } else {
            h.expectShownMessage(2, invalidValue, "Error", Buttons::OkCancel);
            h.expectShownMessage(3, "Assignment Canceled", QString());
            EXPECT_EQ(h.sheet(), before);
            EXPECT_TRUE(h.view.calls().isEmpty());
        }
    }
}

TEST(PointValue, OkAtTheRefusalAsksAgainAndCancelAtTheQuestionStops)
{
    CommandHarness h;
    buildClass(h);
    // The dialogs are name 0, value 1, refusal 2 and value again 3. The second value question
    // offers the same default as the first, not the refused -5.
    h.dialogs.expectInput("Essay").expectInput("-5").expectMessage(Reply::Ok).expectInput("25");
    addAssignment(h.context);
    h.expectShownInput(3, valuePrompt, "Assignment Value Here", "Add Assignment");
    EXPECT_EQ(h.sheet().assignmentValue(3), 25);

    CommandHarness c;
    buildClass(c);
    const GradeSheet before = c.sheet();
    // Cancel at the value question itself skips the refusal: the closing message follows directly,
    // as dialog 2.
    c.dialogs.expectInput("Essay").expectInputCancel().expectMessage();
    addAssignment(c.context);
    c.expectShownMessage(2, "Assignment Canceled", QString());
    EXPECT_EQ(c.sheet(), before);
    // The unsaved flag is set even though the sheet is as it was, so it does not tell whether a
    // command changed anything.
    EXPECT_TRUE(c.document.unsavedChanges);
}

// ------------------------------------------------------------ Add Assignment

TEST(AddAssignment, AppendsAColumnOfZerosAndKeepsTheOthers)
{
    CommandHarness h;
    buildClass(h);
    const GradeSheet before = h.sheet();
    // With two arguments, the first is the title the question must have and the second is the
    // reply; with one argument the title is left unchecked.
    h.dialogs.expectInput("Assignment Name Here", "Essay").expectInput("50");

    addAssignment(h.context);

    h.expectShownInput(0, "What is the assignments name? (no more than 20 characters)",
                       "Assignment Name Here", "Add Assignment");
    ASSERT_EQ(h.sheet().assignmentCount(), 4);
    EXPECT_EQ(h.sheet().assignmentName(3), "Essay");
    EXPECT_EQ(h.sheet().assignmentValue(3), 50);
    for (int s = 0; s < 2; ++s) {
        // Without a policy the new cells hold a whole 0, not a blank.
        EXPECT_EQ(h.sheet().score(3, s), ScoreCell::whole(0));
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(h.sheet().score(a, s), before.score(a, s));
    }
    EXPECT_TRUE(h.document.unsavedChanges);
    EXPECT_EQ(h.view.calls(), QStringList{"refreshSheet"});
}

TEST(AddAssignment, NamesAreCutTo20CharactersAndBlanksAreANames)
{
    // The first reply loses its last three characters. Three spaces are stored as they are,
    // because a name is refused for being empty, not for being blank.
    const std::pair<QString, QString> cases[] = {
        {"Chapter Twelve Review Q", "Chapter Twelve Revie"}, // 23 characters
        {"   ", "   "},
        {"Add Assignment", "Add Assignment"}, // OK on the default
    };
    for (const auto& [reply, stored] : cases) {
        SCOPED_TRACE(reply.toStdString());
        CommandHarness h;
        h.dialogs.expectInput(reply).expectInput("10");
        addAssignment(h.context);
        ASSERT_EQ(h.sheet().assignmentCount(), 1);
        EXPECT_EQ(h.sheet().assignmentName(0), stored);
    }
}

TEST(AddAssignment, CancelAtTheNameChangesNothing)
{
    CommandHarness h;
    buildClass(h);
    const GradeSheet before = h.sheet();
    h.dialogs.expectInputCancel().expectMessage();
    addAssignment(h.context);
    // Canceling at the name has its own message, "Assignment Addition Canceled"; canceling at the
    // value says "Assignment Canceled".
    h.expectShownMessage(1, "Assignment Addition Canceled", QString());
    EXPECT_EQ(h.sheet(), before);
    EXPECT_TRUE(h.document.unsavedChanges);
    EXPECT_TRUE(h.view.calls().isEmpty());
}

TEST(AddAssignment, RefusesANameWithACharacterTheFileCannotHold)
{
    CommandHarness h;
    // U+2192, the rightwards arrow, stands for a character that the sheet's file cannot hold.
    const QString arrow = QString(QChar(0x2192));
    const QString typed = "Unit 1 " + arrow + " 2";
    h.dialogs.expectInput(typed).expectMessage().expectInput("Unit 1 to 2").expectInput("10");
    addAssignment(h.context);
    h.expectShownMessage(1, characterNotStorableMessage(arrow), "Character Not Allowed",
                         Buttons::Ok, Icon::Critical);
    // The name is asked again with the refused text as the default, so that the teacher can
    // correct it instead of typing it anew.
    h.expectShownInput(2, "What is the assignments name? (no more than 20 characters)",
                       "Assignment Name Here", typed);
    EXPECT_EQ(h.sheet().assignmentName(0), "Unit 1 to 2");
}

// ----------------------------------------------------------- Edit Assignment

TEST(EditAssignment, AsksNumberNameAndValueThenStoresBoth)
{
    CommandHarness h;
    buildClass(h);
    const GradeSheet before = h.sheet();
    // The sign of the number is dropped, so -2 picks assignment 2, and the title of the next
    // question names the number picked.
    h.dialogs.expectInput("Assignment Number Here", "-2")
        .expectInput("Edit Assignment 2", "Quiz Two, Long Title Here")
        .expectInput("Edit Assignment", "25.4");

    editAssignment(h.context);

    h.expectShownInput(0, "What is the assignment's number that you wish to edit?",
                       "Assignment Number Here", "Edit Assignment");
    h.expectShownInput(1, "What is the new name for the assignment? (no more than 20 characters)",
                       "Edit Assignment 2", "Quiz 2");
    h.expectShownInput(2, valuePrompt, "Edit Assignment", "20");
    // The 25 characters typed are cut to 20, as in Add, and 25.4 is rounded to 25.
    EXPECT_EQ(h.sheet().assignmentName(1), "Quiz Two, Long Title");
    EXPECT_EQ(h.sheet().assignmentValue(1), 25);
    for (int a : {0, 2}) {
        EXPECT_EQ(h.sheet().assignmentName(a), before.assignmentName(a));
        EXPECT_EQ(h.sheet().assignmentValue(a), before.assignmentValue(a));
    }
    // Scores are not rescaled when the points change, here from 20 to 25.
    for (int s = 0; s < 2; ++s)
        EXPECT_EQ(h.sheet().score(1, s), before.score(1, s));
    EXPECT_TRUE(h.document.unsavedChanges);
    EXPECT_EQ(h.view.calls(), QStringList{"refreshSheet"});
}

TEST(EditAssignment, InvalidNumbersOfferARetryOrTheEnd)
{
    // The class has three assignments, so 0 and 4 lie just outside the range. The last entry is
    // the question's own default, as when OK is clicked without typing; the empty reply counts as
    // an invalid number here, while Remove takes it as a cancel.
    const QString invalid[] = {"0", "4", "abc", "", "Edit Assignment"};
    for (const QString& reply : invalid) {
        SCOPED_TRACE(reply.toStdString());
        CommandHarness h;
        buildClass(h);
        const GradeSheet before = h.sheet();
        h.dialogs.expectInput(reply).expectMessage(Reply::Cancel).expectMessage();
        editAssignment(h.context);
        h.expectShownMessage(1, invalidNumber, QString(), Buttons::OkCancel);
        h.expectShownMessage(2, "Assignment Edit Canceled", "Abort Edit Assignment");
        EXPECT_EQ(h.sheet(), before);
        EXPECT_TRUE(h.view.calls().isEmpty());
    }
    // OK goes back to the number question; 2.5 picks assignment 2.
    CommandHarness h;
    buildClass(h);
    // A fraction is cut off an assignment number, so 2.5 picks assignment 2, whereas a point value
    // of 2.5 would be rounded up to 3.
    h.dialogs.expectInput("7")
        .expectMessage(Reply::Ok)
        .expectInput("2.5")
        .expectInput("nc")
        .expectInput("20");
    editAssignment(h.context);
    EXPECT_EQ(h.dialogs.shown(3).title, "Edit Assignment 2");
    EXPECT_EQ(h.sheet().assignmentName(1), "nc");
}

TEST(EditAssignment, AnEmptyNameOffersARetryWithTheCurrentName)
{
    CommandHarness h;
    buildClass(h);
    // Cancel at the name is handled as an empty name: the refusal is shown, OK asks for the name
    // again, and only Cancel at the refusal ends the command. That makes six dialogs, 0 to 5.
    h.dialogs.expectInput("3").expectInputCancel().expectMessage(Reply::Ok).expectInputCancel();
    h.dialogs.expectMessage(Reply::Cancel).expectMessage();
    const GradeSheet before = h.sheet();

    editAssignment(h.context);

    h.expectShownMessage(2, invalidName, QString(), Buttons::OkCancel);
    h.expectShownInput(3, "What is the new name for the assignment? (no more than 20 characters)",
                       "Edit Assignment 3", "Test");
    h.expectShownMessage(5, "Assignment Edit Canceled", "Abort Edit Assignment");
    EXPECT_EQ(h.sheet(), before);
    EXPECT_TRUE(h.view.calls().isEmpty());
}

TEST(EditAssignment, CancelAtTheValueKeepsTheAssignment)
{
    CommandHarness h;
    buildClass(h);
    const GradeSheet before = h.sheet();
    // The new name has been accepted by the time the value is refused. The sheet must still be
    // unchanged, so name and value have to be stored together at the end.
    h.dialogs.expectInput("1").expectInput("Renamed").expectInput("999.3");
    h.dialogs.expectMessage(Reply::Cancel).expectMessage();
    editAssignment(h.context);
    // The value's refusal speaks of adding, also here.
    h.expectShownMessage(3, invalidValue, "Error", Buttons::OkCancel);
    h.expectShownMessage(4, "Assignment Canceled", QString());
    EXPECT_EQ(h.sheet(), before);
}

TEST(EditAssignment, OnASheetWithoutAssignmentsOnlySaysSo)
{
    CommandHarness h;
    // One message and no question is scripted: the command stops before asking for a number that
    // could not be valid.
    h.dialogs.expectMessage();
    editAssignment(h.context);
    h.expectShownMessage(0, "There are no assignments to which you can edit.", "Error", Buttons::Ok,
                         Icon::Critical);
    EXPECT_TRUE(h.document.unsavedChanges);
}

// --------------------------------------------------------- Remove Assignment

TEST(RemoveAssignment, LaterAssignmentsMoveLeftWithTheirScores)
{
    struct Case
    {
        QString reply;
        QStringList namesLeft;
    };
    // Numbers are read as in Edit, without sign or fraction, with one case to note: 0.3 removes
    // assignment 1, although a plain 0 is refused.
    const Case cases[] = {
        {"1", {"Quiz 2", "Test"}},   {"-2", {"Quiz 1", "Test"}},  {"3", {"Quiz 1", "Quiz 2"}},
        {"0.3", {"Quiz 2", "Test"}}, {"2.5", {"Quiz 1", "Test"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        CommandHarness h;
        buildClass(h);
        const GradeSheet before = h.sheet();
        h.dialogs.expectInput("Assignment Number Here", c.reply);

        removeAssignment(h.context);

        h.expectShownInput(0, "What is the number of the assignment you wish to remove?",
                           "Assignment Number Here", "Remove Assignment");
        ASSERT_EQ(h.sheet().assignmentCount(), 2);
        for (int a = 0; a < 2; ++a) {
            EXPECT_EQ(h.sheet().assignmentName(a), c.namesLeft[a]);
            // Finds the column's place before the removal by its name. The search ends because the
            // names expected are taken from the class and differ from each other.
            int from = 0;
            while (before.assignmentName(from) != c.namesLeft[a])
                ++from;
            EXPECT_EQ(h.sheet().assignmentValue(a), before.assignmentValue(from));
            for (int s = 0; s < 2; ++s)
                EXPECT_EQ(h.sheet().score(a, s), before.score(from, s));
        }
        EXPECT_EQ(h.view.calls(), QStringList{"refreshSheet"});
    }
}

TEST(RemoveAssignment, GivesUpAfterOneInvalidNumberOrACancel)
{
    // Unlike Edit, Remove does not offer to ask again: one message follows the reply and the
    // command is over. An empty reply is taken as a cancel, with a shorter message that has no
    // title.
    const std::pair<QString, QString> cases[] = {
        {"0", "Assignment Removal Canceled Due to the Invalid Number You Supplied"},
        {"4", "Assignment Removal Canceled Due to the Invalid Number You Supplied"},
        {"abc", "Assignment Removal Canceled Due to the Invalid Number You Supplied"},
        {"", "Assignment Removal Canceled"},
    };
    for (const auto& [reply, message] : cases) {
        SCOPED_TRACE(reply.toStdString());
        CommandHarness h;
        buildClass(h);
        const GradeSheet before = h.sheet();
        h.dialogs.expectInput(reply).expectMessage();
        removeAssignment(h.context);
        h.expectShownMessage(1, message, reply.isEmpty() ? QString() : "Abort Remove Assignment");
        EXPECT_EQ(h.sheet(), before);
        EXPECT_TRUE(h.document.unsavedChanges);
        EXPECT_TRUE(h.view.calls().isEmpty());
    }
}

TEST(RemoveAssignment, OnASheetWithoutAssignmentsOnlySaysSo)
{
    CommandHarness h;
    h.dialogs.expectMessage();
    removeAssignment(h.context);
    h.expectShownMessage(0, "There are no assignments to remove.", "Remove Assignment Error",
                         Buttons::Ok, Icon::Critical);
    EXPECT_TRUE(h.document.unsavedChanges);
}

// ------------------------------------------------- under a grading policy

// Quiz 1 and Quiz 2 are quizzes, the test a test; blanks as given.
void setPolicy(CommandHarness& h, BlankCells blanks = BlankCells::Zero)
{
    // The policy refers to assignments by name, so these entries fit the class of buildClass and
    // have to be changed along with it. A category holds its name, its weight and the number of
    // lowest scores dropped.
    h.document.policy =
        GradingPolicy{blanks,
                      {{"Quizzes", 40, 0}, {"Tests", 60, 0}},
                      {{"Quiz 1", "Quizzes"}, {"Quiz 2", "Quizzes"}, {"Test", "Tests"}}};
}

std::vector<int> categoriesOf(const CommandHarness& h)
{
    // The result has one entry per assignment of the sheet: the index of its category, or -1 for
    // none. A policy must be set before this is called, since the optional is dereferenced
    // unchecked.
    return matchPolicy(*h.document.policy, h.document.sheet).categoryOf;
}

// After the point value, Add asks the new assignment's category, the last
// one used offered first (and "No category" last); the new column is empty
// when blanks are not graded yet, else 0s as designed.
TEST(AddAssignment, UnderCategoriesAsksTheCategoryAfterTheValue)
{
    // The pick is an index into the options shown, the category an index into the policy. They
    // agree for 0 and 1, but option 2 is "No category", which gives -1.
    const struct
    {
        const char* intent;
        BlankCells blanks;
        int pick;
        int category;
    } cases[] = {
        {"the category offered", BlankCells::Zero, 1, 1},
        {"another one, blanks not graded", BlankCells::NotGraded, 0, 0},
        {"no category", BlankCells::Zero, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        CommandHarness h;
        buildClass(h);
        setPolicy(h, c.blanks);
        h.dialogs.expectInput("Essay").expectInput("30").expectOptions(std::vector<int>{c.pick});

        addAssignment(h.context);

        const ScriptedDialogService::Shown& shown = h.dialogs.shown(2);
        EXPECT_EQ(shown.kind, ScriptedDialogService::Kind::Options);
        EXPECT_EQ(shown.title, "Assignment Category Here");
        ASSERT_EQ(shown.choices.size(), 1u);
        EXPECT_EQ(shown.choices[0].options, (QStringList{"Quizzes", "Tests", "No category"}));
        EXPECT_EQ(shown.choices[0].picked, 1); // the test, the last assignment with one
        ASSERT_EQ(h.sheet().assignmentCount(), 4);
        EXPECT_EQ(categoriesOf(h), (std::vector<int>{0, 0, 1, c.category}));
        // A default ScoreCell is a blank cell, which differs from a cell holding 0.
        const ScoreCell filled =
            c.blanks == BlankCells::NotGraded ? ScoreCell() : ScoreCell::whole(0);
        EXPECT_EQ(h.sheet().score(3, 0), filled);
        EXPECT_EQ(h.sheet().score(3, 1), filled);
        EXPECT_EQ(h.view.calls(), QStringList{"refreshSheet"});
    }
}

// Cancel at the category question adds nothing; without categories there is
// no question, and blanks not graded yet leave the new cells empty all the
// same.
TEST(AddAssignment, CategoryCancelAddsNothingAndNoCategoriesAskNothing)
{
    CommandHarness h;
    buildClass(h);
    setPolicy(h);
    const GradeSheet before = h.sheet();
    // No value in place of the picks stands for Cancel. Name and value have been given by then, so
    // this checks that the column is not added before the category is known.
    h.dialogs.expectInput("Essay").expectInput("30").expectOptions(std::nullopt).expectMessage();
    addAssignment(h.context);
    h.expectShownMessage(3, "Assignment Addition Canceled", QString());
    EXPECT_EQ(h.sheet(), before);
    EXPECT_EQ(categoriesOf(h), (std::vector<int>{0, 0, 1}));

    CommandHarness plain;
    buildClass(plain);
    // A policy may exist without categories. It then affects just the blanks, and the script holds
    // no reply for a category question.
    plain.document.policy = GradingPolicy{BlankCells::NotGraded, {}, {}};
    plain.dialogs.expectInput("Essay").expectInput("30");
    addAssignment(plain.context);
    ASSERT_EQ(plain.sheet().assignmentCount(), 4);
    EXPECT_TRUE(plain.sheet().score(3, 0).isEmpty());
}

// A new assignment named as an earlier one without a category cannot have
// one (the policy tells such assignments apart by their order): it is said,
// and the earlier one keeps having none.
TEST(AddAssignment, ANameOfAnUncategorizedAssignmentKeepsNoCategory)
{
    CommandHarness h;
    buildClass(h);
    // This Essay becomes assignment 4, and setPolicy has no entry for it. The one added below is
    // assignment 5, with the same name.
    h.sheet().appendAssignment("Essay", 10);
    setPolicy(h);
    // Quizzes is picked, but the message that follows says the pick cannot be kept, and both
    // Essays end with -1.
    h.dialogs.expectInput("Essay")
        .expectInput("30")
        .expectOptions(std::vector<int>{0})
        .expectMessage();
    addAssignment(h.context);
    EXPECT_TRUE(h.dialogs.shown(3).prompt.startsWith("The assignment Essay has no category"));
    EXPECT_EQ(categoriesOf(h), (std::vector<int>{0, 0, 1, -1, -1}));
}

// Edit keeps the category across a rename; Remove removes its entry, and the
// later assignments keep theirs.
TEST(EditAndRemoveAssignment, KeepTheCategoriesOfTheAssignments)
{
    CommandHarness h;
    buildClass(h);
    setPolicy(h);
    // The policy's entries go by name, so the rename has to reach the entry for Quiz 1 too;
    // otherwise Pop Quiz would match no entry and lose its category.
    h.dialogs.expectInput("1").expectInput("Pop Quiz").expectInput("10");
    editAssignment(h.context);
    EXPECT_EQ(h.sheet().assignmentName(0), "Pop Quiz");
    EXPECT_EQ(categoriesOf(h), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(h.document.policy->assignments,
              (std::vector<PolicyAssignment>{
                  {"Pop Quiz", "Quizzes"}, {"Quiz 2", "Quizzes"}, {"Test", "Tests"}}));

    h.dialogs.expectInput("2");
    removeAssignment(h.context);
    // Test moves from place 2 to place 1 on the sheet and still has category 1, Tests.
    EXPECT_EQ(categoriesOf(h), (std::vector<int>{0, 1}));
    EXPECT_EQ(h.document.policy->assignments,
              (std::vector<PolicyAssignment>{{"Pop Quiz", "Quizzes"}, {"Test", "Tests"}}));
}

} // namespace
