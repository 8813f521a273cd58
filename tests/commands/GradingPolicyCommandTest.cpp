#include "GradingPolicyCommand.h"

#include "CommandHarness.h"
#include "FiguresOf.h"
#include "PolicyForms.h"

namespace {

using Reply = DialogService::Reply;
using Category = PolicyForm::Category;

const ScoreCell blank;

ScoreCell score(int value)
{
    return ScoreCell::whole(qint16(value));
}

// Three homeworks of 10, two quizzes of 20 and a test of 100, for Ann (every
// score in), Bob (some blank) and Cy (nothing in yet).
void buildSyllabusClass(CommandHarness& h)
{
    h.build({{"Ann", "A"}, {"Bob", "B"}, {"Cy", "C"}}, {{"HW 1", 10},
                                                        {"HW 2", 10},
                                                        {"HW 3", 10},
                                                        {"Quiz 1", 20},
                                                        {"Quiz 2", 20},
                                                        {"Test 1", 100}});
    const std::vector<std::vector<ScoreCell>> scores = {
        {score(10), score(5), score(8), score(15), score(20), score(90)},
        {score(10), blank, score(6), score(10), blank, blank},
        {blank, blank, blank, blank, blank, blank},
    };
    for (int s = 0; s < 3; ++s)
        for (int a = 0; a < 6; ++a)
            h.sheet().setScore(a, s, scores[size_t(s)][size_t(a)]);
}

// "Homework 20 % (drop 1), Quizzes 30 %, Tests 50 %, blanks not graded".
void setSyllabus(PolicyForm& form)
{
    form.blanksNotGraded = true;
    form.weighted = true;
    form.categories = {{"Homework", 20, 1}, {"Quizzes", 30, 0}, {"Tests", 50, 0}};
    form.categoryOf = {0, 0, 0, 1, 1, 2};
}

// The teacher's syllabus, set up in the dialog, gives the figures a
// calculator gives: Ann 0.2 × 18/20 + 0.3 × 35/40 + 0.5 × 90/100 = 89.25 %
// (her 5 of 10 dropped); Bob, whose blanks are left out and whose test is not
// graded yet, (20 × 10/10 + 30 × 10/20) / 50 = 70 %; Cy nothing yet.
TEST(GradingPolicyCommand, TheSyllabusSetInTheDialogGivesTheCalculatorsFigures)
{
    CommandHarness h;
    buildSyllabusClass(h);
    h.dialogs.expectPolicy(setSyllabus);

    ASSERT_TRUE(editGradingPolicy(h.context));

    ASSERT_TRUE(h.document.policy);
    const GradingPolicy& policy = *h.document.policy;
    EXPECT_EQ(policy.blanks, BlankCells::NotGraded);
    EXPECT_EQ(policy.categories, (std::vector<PolicyCategory>{
                                     {"Homework", 20, 1}, {"Quizzes", 30, 0}, {"Tests", 50, 0}}));
    EXPECT_EQ(matchPolicy(policy, h.sheet()).categoryOf, (std::vector<int>{0, 0, 0, 1, 1, 2}));
    EXPECT_EQ(h.document.policyFile, PolicyFileState::Read);
    EXPECT_TRUE(h.document.unsavedChanges);
    EXPECT_EQ(h.view.calls(), QStringList{"refreshSheet"});

    const SheetFigures figures = figuresOf(h.sheet(), h.settings.gradingScale, h.document.policy);
    EXPECT_EQ(figures.students[0].percentage, "89.2");
    EXPECT_EQ(figures.students[0].letterGrade, "B");
    EXPECT_EQ(figures.students[0].rank, 1);
    EXPECT_EQ(figures.students[1].percentage, "70");
    EXPECT_EQ(figures.students[1].letterGrade, "D");
    EXPECT_EQ(figures.students[1].rank, 2);
    EXPECT_FALSE(figures.students[2].graded);
    EXPECT_EQ(figures.students[2].percentage, "");
}

// The dialog shows each weight as given and as its share, the sum, and a line
// of what the percentage will be; the form it is given is the sheet's policy.
TEST(GradingPolicyCommand, TheDialogShowsSharesSumAndWhatThePercentageWillBe)
{
    CommandHarness h;
    buildSyllabusClass(h);
    h.document.policy = GradingPolicy{BlankCells::Zero,
                                      {{"Homework", 2, 1}, {"Quizzes", 3, 0}, {"Tests", 5, 0}},
                                      {{"HW 1", "homework"}, {"Test 1", "Tests"}}};
    h.dialogs.expectPolicyCancel();

    EXPECT_FALSE(editGradingPolicy(h.context));

    const ScriptedDialogService::Shown& shown = h.dialogs.shown(0);
    EXPECT_EQ(shown.title, "Grading Policy");
    EXPECT_FALSE(shown.policyOffered.blanksNotGraded);
    EXPECT_TRUE(shown.policyOffered.weighted);
    EXPECT_EQ(shown.policyOffered.categories,
              (std::vector<Category>{{"Homework", 2, 1}, {"Quizzes", 3, 0}, {"Tests", 5, 0}}));
    EXPECT_EQ(shown.policyOffered.assignments,
              (QStringList{"HW 1", "HW 2", "HW 3", "Quiz 1", "Quiz 2", "Test 1"}));
    EXPECT_EQ(shown.policyOffered.categoryOf, (std::vector<int>{0, -1, -1, -1, -1, 2}));
    const PolicyReview& review = shown.reviewOffered;
    EXPECT_EQ(review.shares, (QStringList{"20 %", "30 %", "50 %"}));
    EXPECT_EQ(review.weightSum, "The weights add up to 10.");
    EXPECT_EQ(review.summary, "Weighted: Homework 20 %, Quizzes 30 %, Tests 50 %\n"
                              "4 assignments without a category not counted.\n"
                              "A blank cell counts as 0 of its points.");
    EXPECT_EQ(review.refusal, "");
    // Cancel changes nothing.
    EXPECT_EQ(h.document.policy->categories.size(), 3u);
    EXPECT_TRUE(h.view.calls().isEmpty());
    EXPECT_FALSE(h.document.unsavedChanges);
}

// Each form as the dialog may leave it, and what the review says of it: the
// refusals are the policy's own rules, and one of the form's (assignments of
// one name are told apart only by their order).
TEST(GradingPolicyCommand, ReviewTellsSharesAndRefusals)
{
    struct Case
    {
        const char* intent;
        std::function<void(PolicyForm&)> edit;
        QStringList shares;
        QString summaryStart;
        QString refusal;
    };
    const Case cases[] = {
        {"shares of uneven weights, to a tenth",
         [](PolicyForm& f) {
             f.categories = {{"A", 1, 0}, {"B", 1, 0}, {"C", 1, 0}};
         },
         {"33.3 %", "33.3 %", "33.3 %"},
         "Weighted: A 33.3 %, B 33.3 %, C 33.3 %",
         ""},
        {"points mode: no shares",
         [](PolicyForm& f) {
             f.weighted = false;
             f.categories = {{"A", 1, 0}};
         },
         {""},
         "Points: points earned over points possible",
         ""},
        {"no categories is points mode",
         [](PolicyForm& f) { f.blanksNotGraded = true; },
         {},
         "Points: points earned over points possible",
         ""},
        {"a duplicate name without regard to case",
         [](PolicyForm& f) {
             f.categories = {{"Tests", 1, 0}, {"tests", 1, 0}};
         },
         {"50 %", "50 %"},
         "Weighted:",
         "This policy cannot be used: categories 1 and 2 have the same name, \u201ctests\u201d."},
        {"an empty name",
         [](PolicyForm& f) {
             f.categories = {{"", 1, 0}};
         },
         {"100 %"},
         "Weighted:",
         "This policy cannot be used: category 1 has an empty name."},
        {"weights adding up to 0",
         [](PolicyForm& f) {
             f.categories = {{"A", 0, 0}, {"B", 0, 0}};
         },
         {"", ""},
         "Weighted:",
         "This policy cannot be used: the weights of the categories add up to 0."},
        {"drops beyond the range",
         [](PolicyForm& f) {
             f.categories = {{"A", 1, 100}};
         },
         {"100 %"},
         "Weighted:",
         "This policy cannot be used: the number of lowest scores that category 1 (\u201cA\u201d) "
         "drops is not a whole number from 0 to 99."},
        {"a category for the second of two assignments of one name, not the first",
         [](PolicyForm& f) {
             f.categories = {{"A", 1, 0}};
             f.categoryOf = {-1, 0};
         },
         {"100 %"},
         "Weighted:",
         "This policy cannot be used: assignment 2 (\u201cHW\u201d) has the name of an earlier "
         "assignment without a category, and assignments of one name are told apart only by "
         "their order: give it a name of its own, or the earlier one a category."},
    };
    GradeSheet sheet;
    sheet.appendAssignment("HW", 10);
    sheet.appendAssignment("HW", 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        PolicyForm form = policyForm(std::nullopt, sheet);
        c.edit(form);
        const PolicyReview review = reviewPolicyForm(form, sheet);
        EXPECT_EQ(review.shares, c.shares);
        EXPECT_TRUE(review.summary.startsWith(c.summaryStart)) << review.summary.toStdString();
        EXPECT_EQ(review.refusal, c.refusal);
    }
}

// A refused policy is said in the dialog and never applied.
TEST(GradingPolicyCommand, ARefusedPolicyIsNeverApplied)
{
    CommandHarness h;
    buildSyllabusClass(h);
    h.dialogs.expectPolicy([](PolicyForm& form) {
        form.categories = {{"Quizzes", 50, 0}, {"QUIZZES", 50, 0}};
    });

    EXPECT_FALSE(editGradingPolicy(h.context));

    EXPECT_FALSE(h.dialogs.shown(0).reviewAtOk.refusal.isEmpty());
    EXPECT_FALSE(h.document.policy);
    EXPECT_TRUE(h.view.calls().isEmpty());
}

// A policy that changes no figure leaves the sheet without one, and taking
// back a policy that did is a change like any other.
TEST(GradingPolicyCommand, APolicyThatChangesNoFigureIsNone)
{
    CommandHarness h;
    buildSyllabusClass(h);
    h.document.policy = GradingPolicy{BlankCells::NotGraded, {}, {}};
    h.document.policyFile = PolicyFileState::Read;
    h.dialogs.expectPolicy([](PolicyForm& form) { form.blanksNotGraded = false; });

    const std::optional<PolicyChange> change = editGradingPolicy(h.context);

    ASSERT_TRUE(change);
    EXPECT_FALSE(h.document.policy);
    EXPECT_EQ(h.document.policyFile, PolicyFileState::Absent);
    applyPolicyChange(*change, false, h.document);
    EXPECT_EQ(h.document.policy, (GradingPolicy{BlankCells::NotGraded, {}, {}}));
    EXPECT_EQ(h.document.policyFile, PolicyFileState::Read);

    // OK on what is already there is no change.
    h.dialogs.expectPolicy([](PolicyForm&) {});
    EXPECT_FALSE(editGradingPolicy(h.context));
}

// A policy file refused at Open is replaced by the policy the teacher sets.
TEST(GradingPolicyCommand, APolicySetReplacesARefusedFile)
{
    CommandHarness h;
    buildSyllabusClass(h);
    h.document.policyFile = PolicyFileState::Refused;
    h.dialogs.expectPolicy(setSyllabus);
    ASSERT_TRUE(editGradingPolicy(h.context));
    EXPECT_EQ(h.document.policyFile, PolicyFileState::Read);
}

// Switching to blanks not graded yet offers, in one question that lists
// them, to turn the columns Add Assignment filled with 0 into blanks: a
// typed 0 (a text) or a column with any other score is not one of them.
TEST(GradingPolicyCommand, SwitchingToNotGradedOffersToBlankTheFilledZeros)
{
    for (const Reply reply : {Reply::Yes, Reply::No}) {
        SCOPED_TRACE(reply == Reply::Yes ? "Yes" : "No");
        CommandHarness h;
        h.build({{"Ann", "A"}, {"Bob", "B"}},
                {{"HW 1", 10}, {"HW 2", 10}, {"Quiz", 20}, {"Test", 100}});
        h.sheet().setScore(1, 0, ScoreCell::text("0"));
        h.sheet().setScore(3, 1, score(7));
        const GradeSheet before = h.sheet();
        h.dialogs.expectPolicy([](PolicyForm& form) { form.blanksNotGraded = true; })
            .expectMessage(reply);

        const std::optional<PolicyChange> change = editGradingPolicy(h.context);

        ASSERT_TRUE(change);
        h.expectShownMessage(
            1,
            "Blank cells will now count as not graded yet. These assignments hold "
            "nothing but the 0s that Add Assignment filled them with:\n\n"
            "    1. HW 1\n    3. Quiz\n\n"
            "Turn their 0s into blank cells, so that they count as not graded yet?",
            "Grading Policy", DialogService::Buttons::YesNo);
        EXPECT_TRUE(blanksNotGraded(h.document.policy));
        if (reply == Reply::Yes) {
            EXPECT_EQ(change->blankedAssignments, (std::vector<int>{0, 2}));
            for (int s = 0; s < 2; ++s) {
                EXPECT_TRUE(h.sheet().score(0, s).isEmpty());
                EXPECT_TRUE(h.sheet().score(2, s).isEmpty());
            }
            EXPECT_EQ(h.sheet().score(1, 0), ScoreCell::text("0"));
            // Taking the change back gives the 0s back with the policy.
            applyPolicyChange(*change, false, h.document);
            EXPECT_EQ(h.sheet(), before);
            EXPECT_FALSE(h.document.policy);
        } else {
            EXPECT_TRUE(change->blankedAssignments.empty());
            EXPECT_EQ(h.sheet(), before);
        }
    }
}

// Nothing is asked when blanks were not graded already, or when no column
// holds the 0s alone.
TEST(GradingPolicyCommand, NoQuestionWithoutAColumnOfFilledZeros)
{
    CommandHarness h;
    buildSyllabusClass(h);
    h.dialogs.expectPolicy([](PolicyForm& form) { form.blanksNotGraded = true; });
    ASSERT_TRUE(editGradingPolicy(h.context));

    h.sheet().appendAssignment("HW 4", 10);
    h.dialogs.expectPolicy([](PolicyForm& form) {
        form.categories = {{"All", 1, 0}};
        form.categoryOf.assign(7, 0);
    });
    ASSERT_TRUE(editGradingPolicy(h.context));
    EXPECT_EQ(h.dialogs.shown().size(), 2u);
}

} // namespace
