/*
 * Checks the figures worked out from a grade sheet under a grading policy: percentages, ranks,
 * dropped scores, category sums and class averages. The usual path is a sheet from sheetOf and a
 * policy from policyOf, passed to recalcSheetUnderPolicy; the tests then read the students'
 * figures and, through the policy part of the result, the drops and category sums. Hand-worked
 * cases come first. Random sheets follow, where the expected figures are worked out a second way,
 * with FigureSteps::PointsTotal, long double fractions or 128-bit integers. Matching entries to
 * assignments and the whole steps of a cell are tested on their own. The random generators have
 * fixed seeds, so a failure repeats on the next run.
 */
#include "PolicyCalculation.h"

#include "FigureSteps.h"
#include "FiguresOf.h"
#include "GradeCalculation.h"
#include "NumberText.h"

#include "SheetTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <random>

namespace {

using namespace SheetTables;

constexpr auto zero = BlankCells::Zero;
constexpr auto notGraded = BlankCells::NotGraded;
constexpr std::optional<int> points = std::nullopt; // a category without a weight

// Without a third argument the category drops nothing. A weight of `points` leaves the category
// unweighted, so its scores simply add to the student's points.
PolicyCategory category(const char* name, std::optional<int> weight, int dropLowest = 0)
{
    return {QString::fromUtf8(name), weight, dropLowest};
}

// A policy over the sheets of SheetTables: `of[a]` is the category of
// "Work a+1", nullptr for none.
GradingPolicy policyOf(BlankCells blanks, std::vector<PolicyCategory> categories,
                       std::vector<const char*> of)
{
    GradingPolicy policy;
    policy.blanks = blanks;
    policy.categories = std::move(categories);
    for (size_t a = 0; a < of.size(); ++a) {
        // A nullptr adds no entry, so that assignment ends up without a category. The number still
        // advances: with {"A", nullptr, "B"} the entries are "Work 1" and "Work 3", and they must
        // equal the names sheetOf gives, since entries are matched by name.
        if (of[a])
            policy.assignments.push_back(
                {QStringLiteral("Work %1").arg(a + 1), QString::fromUtf8(of[a])});
    }
    // An empty refusal means the policy is acceptable; figures from a refused one would prove
    // nothing. It is EXPECT and not ASSERT because a fatal assertion can only stand in a function
    // returning void.
    EXPECT_EQ(policy.refusal(), QString());
    return policy;
}

// Turns the 0-based assignment indexes of student `s` into the 1-based numbers of the "Work n"
// names, so that the tables read like the sheet. The figures must have their policy part set.
std::vector<int> droppedNumbers(const SheetFigures& figures, int s)
{
    std::vector<int> numbers;
    for (int a : figures.policy->droppedOf(s))
        numbers.push_back(a + 1);
    return numbers;
}

} // namespace

// One student each, worked out by hand.
TEST(PolicyCalculation, StudentFigures)
{
    // Each row is a sheet with a single student. The policies are built while the array is
    // initialised, before the loop sets its trace, so a refusal reported by policyOf does not
    // carry the row's intent.
    const struct
    {
        const char* intent;
        GradingPolicy policy;
        // Points possible, one per assignment; `cells` runs parallel to it and needs the same
        // length.
        std::vector<qint16> values;
        std::vector<ScoreCell> cells;
        // Raw points over the cells that count and are not dropped, never scaled by weights. In
        // the row with weights 20, 30, 50 they are 65 of 75, which alone would give 866 per mille,
        // while the weighted result is 850.
        int earned, possible;
        // Tenths of a percent, rounded down: 5/9 is 555. An engaged 1000 and an empty value both
        // occur with nothing left to weigh, depending on whether blanks count as zero or as not
        // graded.
        std::optional<int> perMille; // none: not graded yet
        std::vector<int> dropped;    // assignment numbers
    } cases[] = {
        {"equal weights at 2 of 3 and 1 of 3 give exactly 50",
         policyOf(zero, {category("A", 1), category("B", 1)}, {"A", "B"}),
         {3, 3},
         {w(2), w(1)},
         3,
         6,
         500,
         {}},
        {"weights 20, 30, 50: 0.2 x 0.8 + 0.3 x 0.8 + 0.5 x 0.9",
         policyOf(zero, {category("HW", 20), category("Quiz", 30), category("Test", 50)},
                  {"HW", "HW", "Quiz", "Test"}),
         {10, 10, 5, 50},
         {w(9), w(7), w(4), w(45)},
         65,
         75,
         850,
         {}},
        {"weights 2, 3, 5 are the same shares",
         policyOf(zero, {category("HW", 2), category("Quiz", 3), category("Test", 5)},
                  {"HW", "HW", "Quiz", "Test"}),
         {10, 10, 5, 50},
         {w(9), w(7), w(4), w(45)},
         65,
         75,
         850,
         {}},
        {"(1 x 1/3 + 2 x 2/3) / 3 = 5/9, rounded down",
         policyOf(zero, {category("A", 1), category("B", 2)}, {"A", "B"}),
         {3, 3},
         {w(1), w(2)},
         3,
         6,
         555,
         {}},
        {"the lowest fraction is dropped, not the fewest points",
         policyOf(zero, {category("HW", points, 1)}, {"HW", "HW"}),
         {10, 4},
         {w(5), w(3)},
         3,
         4,
         750,
         {1}},
        {"9.8 of 10 and \"4.9\" of 5 are equal: the earlier goes; 4.9 adds 5",
         policyOf(zero, {category("HW", points, 1)}, {"HW", "HW"}),
         {10, 5},
         {r(9.8), t("4.9")},
         5,
         5,
         1000,
         {1}},
        {"0.1 of 1 equals 1 of 10",
         policyOf(zero, {category("HW", points, 1)}, {"HW", "HW", "HW"}),
         {10, 1, 10},
         {w(8), r(0.1), w(1)},
         9,
         20,
         450,
         {2}},
        {"0.1 of 1 and 0.3 of 3 are equal, though not in floating point",
         policyOf(zero, {category("HW", points, 1)}, {"HW", "HW"}),
         {1, 3},
         {r(0.1), r(0.3)},
         0,
         3,
         0,
         {1}},
        {"a text without a strict value is a fraction of 0",
         policyOf(zero, {category("HW", points, 1)}, {"HW", "HW"}),
         {10, 10},
         {w(0), t("late")},
         0,
         10,
         0,
         {1}},
        {"the last score of a category is never dropped",
         policyOf(zero, {category("HW", points, 5)}, {"HW", "HW"}),
         {10, 10},
         {w(4), w(6)},
         6,
         10,
         600,
         {1}},
        {"0-point assignments are never candidates",
         policyOf(zero, {category("HW", points, 1)}, {"HW", "HW", "HW"}),
         {0, 10, 10},
         {w(0), w(5), w(9)},
         9,
         10,
         900,
         {2}},
        {"a 0-point assignment does not make a second candidate",
         policyOf(zero, {category("HW", points, 1)}, {"HW", "HW"}),
         {0, 10},
         {w(3), w(5)},
         8,
         10,
         800,
         {}},
        {"an excused score is no candidate",
         policyOf(zero, {category("HW", points, 1)}, {"HW", "HW", "HW"}),
         {10, 10, 10},
         {t("E"), w(9), w(5)},
         9,
         10,
         900,
         {3}},
        {"a negative score goes first",
         policyOf(zero, {category("HW", points, 1)}, {"HW", "HW"}),
         {10, 10},
         {w(5), w(-2)},
         5,
         10,
         500,
         {2}},
        {"drops in weighted mode, per category",
         policyOf(zero, {category("HW", 1, 1), category("Test", 1)}, {"HW", "HW", "Test", "Test"}),
         {10, 10, 10, 10},
         {w(2), w(10), w(1), w(5)},
         16,
         30,
         650,
         {1}},
        {"blanks as zero count an empty cell 0 of its points",
         policyOf(zero, {category("HW", points)}, {"HW", "HW"}),
         {10, 10},
         {ScoreCell(), w(8)},
         8,
         20,
         400,
         {}},
        {"blanks not graded leave an empty cell out",
         policyOf(notGraded, {}, {}),
         {10, 10},
         {ScoreCell(), w(8)},
         8,
         10,
         800,
         {}},
        {"a text of blanks is blank",
         policyOf(notGraded, {}, {}),
         {10, 10},
         {t("  "), w(5)},
         5,
         10,
         500,
         {}},
        {"an empty cell is no drop candidate when not graded",
         policyOf(notGraded, {category("HW", points, 1)}, {"HW", "HW", "HW"}),
         {10, 10, 10},
         {ScoreCell(), w(4), w(8)},
         8,
         10,
         800,
         {2}},
        {"nothing counted yet: not graded",
         policyOf(notGraded, {}, {}),
         {10, 10},
         {ScoreCell(), t("E")},
         0,
         0,
         std::nullopt,
         {}},
        {"weighted: an assignment without a category is left out",
         policyOf(zero, {category("A", 1)}, {"A", nullptr}),
         {10, 10},
         {w(5), w(10)},
         5,
         10,
         500,
         {}},
        {"points: an assignment without a category counts",
         policyOf(zero, {category("A", points)}, {"A", nullptr}),
         {10, 10},
         {w(5), w(10)},
         15,
         20,
         750,
         {}},
        {"weighted and not graded: scores only outside the categories",
         policyOf(notGraded, {category("A", 1)}, {"A", nullptr}),
         {10, 10},
         {ScoreCell(), w(10)},
         0,
         0,
         std::nullopt,
         {}},
        {"a category with 0 possible points is left out",
         policyOf(zero, {category("A", 1), category("B", 1)}, {"A", "B"}),
         {0, 10},
         {w(5), w(8)},
         13,
         10,
         800,
         {}},
        {"no category left, blanks as zero: 100",
         policyOf(zero, {category("A", 1), category("B", 1)}, {"A", "B"}),
         {10, 10},
         {t("E"), t("E")},
         0,
         0,
         1000,
         {}},
        {"the weights left add up to 0, blanks as zero: 100",
         policyOf(zero, {category("A", 0), category("B", 1)}, {"A", "B"}),
         {10, 10},
         {w(5), t("E")},
         5,
         10,
         1000,
         {}},
        {"the weights left add up to 0, not graded: not graded yet",
         policyOf(notGraded, {category("A", 0), category("B", 1)}, {"A", "B"}),
         {10, 10},
         {w(5), t("E")},
         5,
         10,
         std::nullopt,
         {}},
        {"16 bits: the second addition of the points is skipped",
         policyOf(zero, {category("A", points), category("B", points)}, {"A", "B"}),
         {20000, 20000},
         {w(20000), w(0)},
         20000,
         20000,
         1000,
         {}},
        {"16 bits: each category sums on its own",
         policyOf(zero, {category("A", 1), category("B", 1)}, {"A", "B"}),
         {20000, 20000},
         {w(20000), w(0)},
         20000,
         20000,
         500,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        const SheetFigures figures =
            recalcSheetUnderPolicy(sheetOf(c.values, {c.cells}), GradingScale(), c.policy);
        // at() throws if the result has no student, so the test fails instead of reading past the
        // end.
        const StudentFigures& s = figures.students.at(0);
        EXPECT_EQ(s.pointsEarned, c.earned);
        EXPECT_EQ(s.pointsPossible, c.possible);
        EXPECT_EQ(s.graded, c.perMille.has_value());
        // The only student of the sheet must rank first once graded. Otherwise rank 0 and empty
        // texts mark the missing grade, and perMille is not checked because it means nothing then.
        if (c.perMille) {
            EXPECT_EQ(s.perMille, *c.perMille);
            EXPECT_EQ(s.rank, 1);
        } else {
            EXPECT_EQ(s.percentage, QString());
            EXPECT_EQ(s.letterGrade, QString());
            EXPECT_EQ(s.rank, 0);
        }
        EXPECT_EQ(droppedNumbers(figures, 0), c.dropped);
    }
}

// Each category's own sums, and a category without counted cells.
TEST(PolicyCalculation, CategoryFigures)
{
    // The HW drop takes the second score, as 6.5 of 10 is below 9 of 10, which leaves 9 of 10 in
    // that category. The Lab is worth 0 points, so its cell is counted but gives no fraction.
    const GradingPolicy policy =
        policyOf(zero, {category("HW", 20, 1), category("Quiz", 30), category("Lab", 50)},
                 {"HW", "HW", "Quiz", "Lab"});
    const SheetFigures figures = recalcSheetUnderPolicy(
        sheetOf({10, 10, 3, 0}, {{w(9), r(6.5), w(2), w(1)}}), GradingScale(), policy);
    // The span refers to storage inside `figures`, which must outlive it. The size is asserted
    // first because the lines below index it directly.
    const std::span<const CategoryFigures> categories = figures.policy->categoriesOf(0);
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0], (CategoryFigures{9, 10, 900}));
    // 2/3 is shown as 666, but the total must be built from the exact fraction: (20 x 900 + 30 x
    // 666) / 50 would be 759.6 and round down to 759, not the 760 expected below.
    EXPECT_EQ(categories[1], (CategoryFigures{2, 3, 666}));
    EXPECT_EQ(categories[2], (CategoryFigures{1, 0, std::nullopt}));
    // (20 x 0.9 + 30 x 2/3) / 50: the Lab has no points possible.
    EXPECT_EQ(figures.students[0].perMille, 760);
    EXPECT_EQ(figures.students[0].letterGrade, QStringLiteral("C"));
}

// Students not graded yet are left out of the class's figures; the
// assignment averages leave out blank cells as excused ones.
TEST(PolicyCalculation, ClassFiguresLeaveOutStudentsNotGradedYet)
{
    const GradingPolicy policy = policyOf(notGraded, {}, {});
    // 8/10 is 80, 10/20 is 50; the second student has nothing graded.
    const GradeSheet sheet =
        sheetOf({10, 10}, {{w(8), ScoreCell()}, {ScoreCell(), ScoreCell()}, {w(6), w(4)}});
    const SheetFigures figures = recalcSheetUnderPolicy(sheet, GradingScale(), policy);

    // Ranks run on past the student who is not graded: the third student is second, not third.
    EXPECT_EQ(figures.students[0].rank, 1);
    EXPECT_FALSE(figures.students[1].graded);
    EXPECT_EQ(figures.students[2].rank, 2);
    EXPECT_EQ(figures.sortedPercentages, (std::vector<QString>{"80", "50"}));
    // (80 + 50) / 2. Counting the ungraded student as 0 would give 43.
    EXPECT_EQ(figures.classAverage, 65);
    EXPECT_EQ(figures.classAverageCaption, QStringLiteral("Class Average: 65%"));
    // The averages of points earned, points possible and percentage, over the two graded students:
    // (8 + 10) / 2, (10 + 20) / 2 and (80 + 50) / 2.
    EXPECT_EQ(figures.columnAverages[0], 9);
    EXPECT_EQ(figures.columnAverages[1], 15);
    EXPECT_EQ(figures.columnAverages[2], 65);
    EXPECT_EQ(figures.classLetterGrade, QStringLiteral("E"));
    // (8 + 6) / 2 and 4 / 1, where the designed figures divide by 3.
    EXPECT_EQ(figures.assignments[0], (AssignmentFigures{7, 70}));
    EXPECT_EQ(figures.assignments[1], (AssignmentFigures{4, 40}));

    // With nobody graded, the class figures are those of a class without
    // students, and no assignment has a counted cell.
    const SheetFigures none =
        recalcSheetUnderPolicy(sheetOf({10}, {{ScoreCell()}, {t("E")}}), GradingScale(), policy);
    // A class without a graded student has no average, which differs from an average of 0; the
    // caption keeps its label and ends after the blank.
    EXPECT_FALSE(none.classAverage.has_value());
    EXPECT_EQ(none.classAverageCaption, QStringLiteral("Class Average: "));
    EXPECT_EQ(none.classLetterGrade, QString());
    EXPECT_TRUE(none.sortedPercentages.empty());
    for (const auto& average : none.columnAverages)
        EXPECT_FALSE(average.has_value());
    // Unlike the class average, an assignment without a counted cell reports plain zeros, so the
    // division by the number of counted cells must not take place.
    EXPECT_EQ(none.assignments[0], (AssignmentFigures{0, 0}));
}

// A policy with no category and blanks as zero, or none at all, gives the
// designed figures exactly, also over figures of a policy worked out before.
TEST(PolicyCalculation, APolicyThatChangesNothingGivesTheDesignedFigures)
{
    // The sheet mixes whole, real, empty, excused and unreadable cells, a 0-point assignment and a
    // student with nothing but excused cells, so that a difference in treating any of these kinds
    // would show.
    const GradeSheet sheet =
        sheetOf({10, 10, 0},
                {{w(8), ScoreCell(), t("E")}, {r(2.5), t("abc"), w(3)}, {t("E"), t("E"), t("E")}});
    const SheetFigures designed = recalcSheet(sheet, GradingScale());

    EXPECT_EQ(recalcSheetUnderPolicy(sheet, GradingScale(), GradingPolicy()), designed);
    // The one choice of calculation: no policy, the designed figures; a
    // policy, its own, also over figures worked out the other way before.
    EXPECT_EQ(figuresOf(sheet, GradingScale(), std::nullopt), designed);
    // The overload with a fourth argument writes into existing figures. Starting from the designed
    // ones, going to a policy and back again shows that nothing of the earlier calculation stays
    // behind in either direction.
    SheetFigures chosen = designed;
    figuresOf(sheet, GradingScale(), policyOf(notGraded, {}, {}), chosen);
    EXPECT_EQ(chosen, recalcSheetUnderPolicy(sheet, GradingScale(), policyOf(notGraded, {}, {})));
    figuresOf(sheet, GradingScale(), std::nullopt, chosen);
    EXPECT_EQ(chosen, designed);

    SheetFigures reused =
        recalcSheetUnderPolicy(sheet, GradingScale(), policyOf(notGraded, {}, {}));
    // Makes sure the reused figures really carry a policy part; without it the next comparison
    // would not show that stale policy results are cleared.
    ASSERT_TRUE(reused.policy.has_value());
    recalcSheetUnderPolicy(sheet, GradingScale(), GradingPolicy(), reused);
    EXPECT_EQ(reused, designed);
    // Puts policy figures back, since the step before has just replaced them, so that the plain
    // recalcSheet also starts over stale ones.
    recalcSheetUnderPolicy(sheet, GradingScale(), policyOf(notGraded, {}, {}), reused);
    recalcSheet(sheet, GradingScale(), reused);
    EXPECT_EQ(reused, designed);
}

// The k-th entry of a name is the k-th assignment of that name; entries
// left over are listed in entry order; categories match in any letter case.
TEST(GradingPolicy, MatchesEntriesToAssignmentsByName)
{
    // The order matters: "Quiz" stands at indexes 0 and 2, while "quiz" at 3 is a different name,
    // as assignment names match by letter case.
    GradeSheet sheet;
    for (const char* name : {"Quiz", "HW", "Quiz", "quiz", "Lab"})
        sheet.appendAssignment(QString::fromUtf8(name), 10);
    GradingPolicy policy;
    policy.categories = {category("Quizzes", 1), category("Homework", 1)};
    policy.assignments = {{"Quiz", "quizzes"}, {"Lab ", "Homework"}, {"Quiz", "HOMEWORK"},
                          {"Quiz", "Quizzes"}, {"HW", "Homework"},   {"Gone", "Quizzes"}};
    // Entries without an assignment, such as "Gone", do not make a policy unacceptable.
    ASSERT_EQ(policy.refusal(), QString());

    const PolicyMatch match = matchPolicy(policy, sheet);
    // The first "Quiz" entry goes to index 0 and the second to index 2, which therefore lands in
    // Homework although its namesake is in Quizzes. "quiz" and "Lab" find no entry and get -1.
    EXPECT_EQ(match.categoryOf, (std::vector<int>{0, 1, 1, -1, -1}));
    // The third "Quiz" entry is left over because only two assignments have exactly that name, and
    // "Lab " fails on its trailing blank.
    EXPECT_EQ(match.unmatched, (QStringList{"Lab ", "Quiz", "Gone"}));
}

// Of two scores whose fractions differ only from the twelfth digit on, the
// lower one is dropped, whichever of them comes first, also when they are
// far apart among the many assignments of one category: the floating point
// alone may order such fractions wrongly.
TEST(PolicyCalculation, DropsTheLowerOfNearlyEqualFractionsAmongManyAssignments)
{
    // 28673 assignments, which puts the first and the last score 0x7000 places apart.
    constexpr int assignments = 0x7000 + 1;
    // Clearing the low 15 bits leaves room to add 0x6000 to the bit pattern without a carry. Near
    // 0.3 neighbouring doubles are 2^-54 apart, so the two scores differ by 24576 such steps,
    // about 1.4e-12.
    const double lower = std::bit_cast<double>(std::bit_cast<quint64>(0.3) & ~quint64(0x7fff));
    const double higher = std::bit_cast<double>(std::bit_cast<quint64>(lower) + 0x6000);
    // If both showed the same decimal they would be equal fractions, the earlier one would be
    // dropped in either order, and the test would check nothing.
    ASSERT_NE(numberText(lower), numberText(higher));
    const std::vector<const char*> of(assignments, "All");
    const GradingPolicy policy = policyOf(zero, {category("All", points, 1)}, of);
    for (const bool lowerFirst : {true, false}) {
        SCOPED_TRACE(lowerFirst ? "lower first" : "higher first");
        // Excused cells are no candidates, so only the first and the last score compete for the
        // single drop.
        std::vector<ScoreCell> cells(assignments, t("E"));
        cells.front() = r(lowerFirst ? lower : higher);
        cells.back() = r(lowerFirst ? higher : lower);
        const SheetFigures figures = recalcSheetUnderPolicy(
            sheetOf(std::vector<qint16>(assignments, 1), {cells}), GradingScale(), policy);
        // The drop must move with the lower score, from number 1 to number 28673; a rule that took
        // the earlier of two seemingly equal scores would fail in the second round.
        EXPECT_EQ(droppedNumbers(figures, 0), std::vector<int>{lowerFirst ? 1 : assignments});
    }
}

// A cell's whole step adds to a total exactly what the design's rounded
// addition adds, wherever the step is exact and the sum fits 16 bits.
TEST(PolicyCalculation, WholeStepsAddAsTheDesignAdds)
{
    // Chosen around the rounding of halves: exact halves of both signs, the doubles just beside
    // 2.5, values a little under 0.5 and 1, and decimals such as 0.1 that have no exact binary
    // form.
    std::vector<double> values = {0,
                                  7,
                                  -7,
                                  2.5,
                                  -2.5,
                                  3.5,
                                  7.25,
                                  -7.75,
                                  0.1,
                                  7.3,
                                  16383.5,
                                  -16383.5,
                                  1e-300,
                                  2.5 - 0x1p-51,
                                  2.5 + 0x1p-51,
                                  0.5 - 0x1p-40,
                                  1 - 0x1p-45,
                                  12345.678};
    std::mt19937_64 random(27);
    // Whole numbers from -1e6 to 1e6 divided by a power of two up to 2^39. Small powers often give
    // exact halves, large ones give tiny fractions.
    for (int k = 0; k < 3000; ++k)
        values.push_back(std::ldexp(double(random() % 2000001) - 1e6, -int(random() % 40)));
    for (double value : values) {
        const ScoreCell cell = ScoreCell::real(value);
        const ScoreCell::WholeStep step = cell.wholeStep();
        // Without an exact step the cell makes no promise about whole-number addition, so there is
        // nothing to compare.
        if (!step.exact)
            continue;
        // Both ends of the 16-bit range, and odd and even totals of either sign, since the parity
        // of the sum decides how a half is rounded.
        for (int total : {-32768, -20001, -3, -2, -1, 0, 1, 2, 3, 999, 20000, 32767}) {
            FigureSteps::PointsTotal designed;
            designed.earned = total;
            // With 0 points possible only the earned side of the total is of interest.
            designed.add(cell.readings(), 0);
            const int base = total + step.whole;
            // Rounds a half to the even neighbour without a branch: the half bit is added only
            // when `base` is odd. With whole 2 and half 1 for 2.5, a total of 1 gives base 3 and
            // then 4, while a total of 0 gives base 2 and stays 2.
            const int whole = base + (step.half & base);
            // Beyond 16 bits the designed addition is skipped and leaves its total as it was, so
            // the two results are only comparable inside the range.
            if (FigureSteps::PointsTotal::fits(whole)) {
                EXPECT_EQ(whole, designed.earned) << value << " + " << total;
            }
        }
    }
}

// The figures under a policy are the design's sums over the cells that
// count and are not dropped, on random sheets of every kind of cell; and the
// drops of each category are its lowest scores by exact fraction.
TEST(PolicyCalculation, SumsOfRandomSheetsAreTheDesignSums)
{
    std::mt19937 random(27);
    // Besides ordinary scores the list has values that cannot fit 16 bits, numbers typed as text,
    // texts that are no number, blank texts, excused and empty cells.
    const ScoreCell kinds[] = {w(0),       w(7),        w(-3),  w(32767),        r(2.5),
                               r(7.25),    r(9.8),      r(0.1), r(1e300),        r(-2.5),
                               r(16383.5), t("4.9"),    t("E"), t("abc"),        t(" 7 "),
                               t("  "),    ScoreCell(), r(7.3), r(2.5 - 0x1p-51)};
    for (int round = 0; round < 200; ++round) {
        const int assignments = 1 + int(random() % 12);
        std::vector<qint16> values;
        std::vector<const char*> of;
        const char* names[] = {"A", "B", "C", nullptr};
        for (int a = 0; a < assignments; ++a) {
            // 0 and -5 can never be drop candidates, and two full scores of 20000 already exceed
            // 16 bits.
            const qint16 pick[] = {0, 1, 3, 10, 20000, -5};
            values.push_back(pick[random() % 6]);
            of.push_back(names[random() % 4]);
        }
        std::vector<std::vector<ScoreCell>> students(1 + random() % 5);
        for (auto& cells : students)
            for (int a = 0; a < assignments; ++a)
                cells.push_back(kinds[random() % std::size(kinds)]);
        const GradeSheet sheet = sheetOf(values, students);
        const BlankCells blanks = random() % 2 ? zero : notGraded;
        // Decided once per round, so either all three categories have a weight or none has.
        const bool weighted = random() % 2;
        const auto weight = [&](int w) { return weighted ? std::optional(w) : std::nullopt; };
        // B asks for 6 drops, often more than it has candidates, which exercises the rule that the
        // last one stays; C never drops, and A varies from 0 to 4.
        const GradingPolicy policy =
            policyOf(blanks,
                     {category("A", weight(1), int(random() % 5)), category("B", weight(2), 6),
                      category("C", weight(3), 0)},
                     of);
        const SheetFigures figures = recalcSheetUnderPolicy(sheet, GradingScale(), policy);

        for (int s = 0; s < sheet.studentCount(); ++s) {
            SCOPED_TRACE(testing::Message() << "round " << round << " student " << s);
            const auto dropped = figures.policy->droppedOf(s);
            // The expected sums use the same adding step as the design, including its skipped
            // additions, but choose the cells here, independently of the code under test.
            FigureSteps::PointsTotal total;
            FigureSteps::PointsTotal byCategory[3];
            for (int a = 0; a < assignments; ++a) {
                const ScoreCell& cell = sheet.score(a, s);
                const int c = figures.policy->categoryOf[size_t(a)];
                // A cell counts unless it is excused, blank under a policy that leaves blanks out,
                // without a category in weighted mode, or dropped.
                const bool counted = !cell.isExcused() &&
                                     !(blanks == notGraded && cell.isBlank()) &&
                                     !(weighted && c < 0) &&
                                     std::find(dropped.begin(), dropped.end(), a) == dropped.end();
                if (!counted)
                    continue;
                // The cells must be added in assignment order: an addition that would leave 16
                // bits is skipped, so another order could skip a different cell and end with
                // another sum.
                total.add(cell.readings(), values[size_t(a)]);
                // Each category has its own total and can therefore still accept a score that the
                // overall total skipped.
                if (c >= 0)
                    byCategory[c].add(cell.readings(), values[size_t(a)]);
            }
            // Each category's drops: its lowest candidates by the fraction
            // of the decimal shown, the earlier of equal ones, never the last.
            std::vector<int> expectedDrops;
            for (int c = 0; c < 3; ++c) {
                // Pairs sort by fraction first and by assignment index second, which makes the
                // earlier of equal fractions the first to go.
                std::vector<std::pair<long double, int>> candidates;
                for (int a = 0; a < assignments; ++a) {
                    const ScoreCell& cell = sheet.score(a, s);
                    // The same exclusions as for counting, plus assignments worth 0 points or
                    // less, which have no usable fraction.
                    if (figures.policy->categoryOf[size_t(a)] != c || values[size_t(a)] <= 0 ||
                        cell.isExcused() || (blanks == notGraded && cell.isBlank()))
                        continue;
                    const DecimalNumber d = numberDecimal(cell.readings().strict);
                    const long double shown = d.exponent >= 0
                                                  ? d.significand * std::pow(10.0L, d.exponent)
                                                  : d.significand / std::pow(10.0L, -d.exponent);
                    // With a negative exponent the power of ten moves into the denominator, so one
                    // division of whole numbers is rounded once and equal fractions come out
                    // identical: 0.1 of 1 is 1 / 10 and 0.3 of 3 is 3 / 30. Dividing twice could
                    // round them apart.
                    const long double fraction =
                        d.exponent >= 0
                            ? shown / values[size_t(a)]
                            : d.significand / (values[size_t(a)] * std::pow(10.0L, -d.exponent));
                    candidates.push_back({fraction, a});
                }
                std::sort(candidates.begin(), candidates.end());
                // At least one candidate stays: 2 candidates with 6 drops asked lose 1. The size
                // is converted to int before the subtraction, so an empty category gives -1 and
                // the loop below does not run, where an unsigned size would wrap round.
                const int drop =
                    std::min(policy.categories[size_t(c)].dropLowest, int(candidates.size()) - 1);
                for (int k = 0; k < drop; ++k)
                    expectedDrops.push_back(candidates[size_t(k)].second);
            }
            // The drops were collected category by category, but droppedOf lists them in
            // assignment order across all categories.
            std::sort(expectedDrops.begin(), expectedDrops.end());
            EXPECT_EQ(std::vector<int>(dropped.begin(), dropped.end()), expectedDrops);

            EXPECT_EQ(figures.students[size_t(s)].pointsEarned, int(total.earned));
            EXPECT_EQ(figures.students[size_t(s)].pointsPossible, total.possible);
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(figures.policy->categoriesOf(s)[size_t(c)].earned,
                          int(byCategory[c].earned));
                EXPECT_EQ(figures.policy->categoriesOf(s)[size_t(c)].possible,
                          byCategory[c].possible);
            }
        }
    }
}

// The weighted percentage of random category sums is the exact floor of
// 1000 x sum(w_c x E_c / P_c) / sum(w_c), worked out here over one common
// denominator; small point values and weights make whole results, and
// results just beside them, frequent.
TEST(PolicyCalculation, WeightedPercentagesOfRandomSumsAreExact)
{
    std::mt19937 random(27);
    for (int round = 0; round < 300; ++round) {
        const bool small = round % 2 == 0;
        std::vector<qint16> values;
        std::vector<int> weights;
        for (int c = 0; c < 3; ++c) {
            // At least 1 point each, so no category falls out of the weighting and no denominator
            // is 0.
            values.push_back(qint16(small ? 1 + random() % 12 : 1 + random() % 32767));
            weights.push_back(int(small ? random() % 4 : random() % 1001));
        }
        // Weights adding up to 0 have a fixed result of their own and would divide by 0 in the
        // formula below.
        if (weights[0] + weights[1] + weights[2] == 0)
            weights[0] = 1;
        std::vector<std::vector<ScoreCell>> students(40);
        // Scores reach from about minus half the points to one and a half times them: for 10
        // points, -5 to 15. Negative totals are wanted, as they tell rounding down from rounding
        // towards zero.
        for (auto& cells : students)
            for (const qint16 value : values)
                cells.push_back(w(qint16(int(random() % (2u * value + 1)) - value / 2)));
        const GradeSheet sheet = sheetOf(values, students);
        const GradingPolicy policy = policyOf(
            zero, {category("A", weights[0]), category("B", weights[1]), category("C", weights[2])},
            {"A", "B", "C"});
        const SheetFigures figures = recalcSheetUnderPolicy(sheet, GradingScale(), policy);
        for (size_t s = 0; s < students.size(); ++s) {
            // 64 bits would not do: three values near 32767, weights adding up to 3000 and the
            // factor 1000 bring the numerator to about 1e20.
            __int128 numerator = 0;
            __int128 denominator = 1;
            for (int c = 0; c < 3; ++c) {
                // Read back from the cell, so the expected result starts from the score as stored
                // in 16 bits.
                const int earned = students[s][size_t(c)].wholeValue();
                // Adds the next fraction to the running one, using the denominator from before
                // this step, so it must be updated afterwards. With 1 of 3 at weight 1 and 2 of 3
                // at weight 2, the pair goes from 1/3 to 15/9; times 1000 and over the weight sum
                // 3 that is 15000/27, or 555.
                numerator = numerator * values[size_t(c)] +
                            __int128(weights[size_t(c)]) * earned * denominator;
                denominator *= values[size_t(c)];
            }
            numerator *= 1000;
            denominator *= weights[0] + weights[1] + weights[2];
            __int128 expected = numerator / denominator;
            // Integer division cuts towards zero, which is one too high for a negative result with
            // a remainder: -1000/3 gives -333, while its floor is -334.
            if (numerator % denominator != 0 && numerator < 0)
                --expected;
            EXPECT_EQ(figures.students[s].perMille, int(expected))
                << "round " << round << " student " << s;
        }
    }
}
