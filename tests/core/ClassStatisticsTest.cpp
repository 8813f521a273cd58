/*
 * Checks the class, assignment and category statistics against figures worked out by hand. A sheet
 * is built from short cell helpers, recalculated, and handed to computeStatistics together with
 * the result, since the statistics need both the raw cells and the recalculated percentages and
 * letters. The first test runs a table of small sheets on the default scale. The other two replace
 * the recalculation step, one with a changed scale and one with a grading policy, to show which
 * figures follow it.
 */
#include "ClassStatistics.h"

#include "GradeCalculation.h"
#include "PolicyCalculation.h"
#include "SheetTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace SheetTables;

// The figures have to come from the same sheet as the cells, so both are taken from the one
// argument.
SheetStatistics statisticsOf(const GradeSheet& sheet)
{
    return computeStatistics(sheet, recalcSheet(sheet, GradingScale()));
}

// A missing spread is a valid expectation, for a sheet or an assignment with nothing to count. The
// tolerance absorbs rounding in values such as 250.0 / 3. A failed ASSERT leaves only this helper,
// and the calling test goes on.
void expectSpread(const std::optional<Spread>& actual, const std::optional<Spread>& expected)
{
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (!expected)
        return;
    EXPECT_NEAR(actual->mean, expected->mean, 1e-9);
    EXPECT_NEAR(actual->median, expected->median, 1e-9);
    EXPECT_NEAR(actual->sd, expected->sd, 1e-9);
    EXPECT_NEAR(actual->least, expected->least, 1e-9);
    EXPECT_NEAR(actual->lowerQuartile, expected->lowerQuartile, 1e-9);
    EXPECT_NEAR(actual->upperQuartile, expected->upperQuartile, 1e-9);
    EXPECT_NEAR(actual->greatest, expected->greatest, 1e-9);
}

// mean, median, sd, least, lower quartile, upper quartile, greatest
Spread spread(double mean, double median, double sd, double least, double q1, double q3,
              double greatest)
{
    // The values are matched to the members of Spread by position, so the order here has to follow
    // the order there.
    return {mean, median, sd, least, q1, q3, greatest};
}

// The mean percentage is apart from the scores because an assignment worth 0 points has a spread
// of scores but nothing to divide by.
struct AssignmentCase
{
    // The counts overlap: without a policy an empty cell is in counted, in empty and in zeros,
    // while an excused one is in excused alone.
    int counted, excused, empty, zeros;
    std::optional<Spread> scores;
    std::optional<double> meanPercent;
};

} // namespace

// Small sheets worked out by hand, on the default scale (94 86 76 70 60).
TEST(ClassStatistics, SmallSheets)
{
    // In the odd class the percentages are 70, 80 and 100. The quartiles interpolate between
    // sorted neighbours, giving 75 and 90. The deviation divides by the number of students, not by
    // one less: the squares sum to 1400 / 3, and a third of that is 1400 / 9.
    const struct
    {
        const char* intent;
        GradeSheet sheet;
        std::optional<Spread> percentages;
        // Counts for A, B, C, D, E and F in that order. In the even class 100 is an A, 90 a B, 70
        // a D and 60 an E.
        std::array<int, 6> letters;
        // Ten bins of ten percent each and a last one from 100 up: 9.9 falls in bin 0, 10 in bin
        // 1, 99.9 in bin 9, and both 100 and 120 in bin 10.
        std::array<int, 11> histogram;
        // One entry per assignment. Its mean can differ from the class mean even with a single
        // assignment: "20 late" adds 20 to the scores, yet that student's percentage is 0, so the
        // class mean is 48.75 and the assignment's is 61.25.
        std::vector<AssignmentCase> assignments;
    } cases[] = {
        {"odd class: the median is the middle percentage",
         sheetOf({10}, {{w(8)}, {w(7)}, {w(10)}}),
         spread(250.0 / 3, 80, std::sqrt(1400.0 / 9), 70, 75, 90, 100),
         {1, 0, 1, 1, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1},
         {{3, 0, 0, 0, spread(25.0 / 3, 8, std::sqrt(14.0 / 9), 7, 7.5, 9, 10), 250.0 / 3}}},
        {"even class: the median is the mean of the two middle percentages",
         sheetOf({10}, {{w(9)}, {w(6)}, {w(7)}, {w(10)}}),
         spread(80, 80, std::sqrt(250.0), 60, 67.5, 92.5, 100),
         {1, 1, 0, 1, 1, 0},
         {0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1},
         {{4, 0, 0, 0, spread(8, 8, std::sqrt(2.5), 6, 6.75, 9.25, 10), 80}}},
        {"all excused: nothing to count, every student has 100 %",
         sheetOf({10}, {{t("E")}, {t("E")}}),
         spread(100, 100, 0, 100, 100, 100, 100),
         {2, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
         {{0, 2, 0, 0, std::nullopt, std::nullopt}}},
        {"a 0-point assignment has figures but no percentage",
         sheetOf({10, 0}, {{w(5), w(2)}, {w(10), w(0)}}),
         spread(85, 85, 15, 70, 77.5, 92.5, 100),
         {1, 0, 0, 1, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1},
         {{2, 0, 0, 0, spread(7.5, 7.5, 2.5, 5, 6.25, 8.75, 10), 75},
          {2, 0, 0, 1, spread(1, 1, 1, 0, 0.5, 1.5, 2), std::nullopt}}},
        {"texts count by the number they start with; an empty cell is a counted 0",
         sheetOf({40}, {{t("38")}, {t("20 late")}, {w(40)}, {ScoreCell()}}),
         spread(48.75, 47.5, std::sqrt(2379.6875), 0, 0, 96.25, 100),
         {2, 0, 0, 0, 0, 2},
         {2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
         {{4, 0, 1, 1, spread(24.5, 29, std::sqrt(260.75), 0, 15, 38.5, 40), 61.25}}},
        {"100 % and above share the last bin; 99.9 and 9.9 stay below their edges",
         sheetOf({1000}, {{w(999)}, {w(1000)}, {w(1200)}, {w(100)}, {r(99)}}),
         spread(67.96, 99.9, std::sqrt(2297.0424), 9.9, 10, 100, 120),
         {3, 0, 0, 0, 0, 2},
         {1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 2},
         {{5, 0, 0, 0, spread(679.6, 999, std::sqrt(229704.24), 99, 100, 1000, 1200), 67.96}}},
        {"no students: no figures, every count 0",
         sheetOf({10}, {}),
         std::nullopt,
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {{0, 0, 0, 0, std::nullopt, std::nullopt}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        const SheetStatistics stats = statisticsOf(c.sheet);

        EXPECT_EQ(stats.classFigures.students, c.sheet.studentCount());
        expectSpread(stats.classFigures.percentages, c.percentages);
        EXPECT_EQ(stats.classFigures.letters, c.letters);
        EXPECT_EQ(stats.classFigures.histogram, c.histogram);
        // The loop indexes both lists, so unequal lengths have to stop the test.
        ASSERT_EQ(stats.assignments.size(), c.assignments.size());
        for (size_t a = 0; a < c.assignments.size(); ++a) {
            SCOPED_TRACE(a + 1);
            const AssignmentStatistics& actual = stats.assignments[a];
            const AssignmentCase& expected = c.assignments[a];
            // Assignments are numbered from 1, while the sheet's own accessors count from 0.
            EXPECT_EQ(actual.number, int(a) + 1);
            EXPECT_EQ(actual.name, c.sheet.assignmentName(int(a)));
            EXPECT_EQ(actual.value, c.sheet.assignmentValue(int(a)));
            EXPECT_EQ(actual.counted, expected.counted);
            EXPECT_EQ(actual.excused, expected.excused);
            EXPECT_EQ(actual.empty, expected.empty);
            EXPECT_EQ(actual.zeros, expected.zeros);
            expectSpread(actual.scores, expected.scores);
            // Both must be present or both absent before either is dereferenced below.
            ASSERT_EQ(actual.meanPercent.has_value(), expected.meanPercent.has_value());
            if (expected.meanPercent) {
                EXPECT_NEAR(*actual.meanPercent, *expected.meanPercent, 1e-9);
            }
        }
    }
}

// The class figures come from the truncated percentages and the letters
// from the scale in force, never from the histogram's bins.
TEST(ClassStatistics, FollowsTheRecalculation)
{
    // 2 of 3 is 66.6, not 66.67; 139 of 200 is 69.5, a D once the D's 70 is
    // lowered by the round-up amount 0.5.
    GradingScale scale;
    scale.roundUp = QStringLiteral("0.5");
    // Each student is excused from the other's assignment, so each percentage rests on a single
    // score.
    const GradeSheet sheet = sheetOf({3, 200}, {{w(2), t("E")}, {t("E"), w(139)}});
    const SheetStatistics stats = computeStatistics(sheet, recalcSheet(sheet, scale));

    ASSERT_TRUE(stats.classFigures.percentages);
    // The percentage is cut after one decimal, so 66.67 would fail here, and the mean is taken
    // from the cut values.
    EXPECT_DOUBLE_EQ(stats.classFigures.percentages->least, 66.6);
    EXPECT_DOUBLE_EQ(stats.classFigures.percentages->mean, (66.6 + 69.5) / 2);
    // 66.6 is an E, and 69.5 reaches the lowered limit for a D.
    EXPECT_EQ(stats.classFigures.letters, (std::array<int, 6>{0, 0, 0, 1, 1, 0}));
    // The round-up amount moves letters only: 69.5 stays in the bin from 60 to 70 although its
    // letter is a D.
    EXPECT_EQ(stats.classFigures.histogram[6], 2);
}

// Under a policy with blanks not graded yet: the class is the graded
// students, a blank cell is not counted (and counts as empty), and each
// category gives its percentages over the students with points possible
// in it.
TEST(ClassStatistics, UnderAGradingPolicy)
{
    GradingPolicy policy;
    policy.blanks = BlankCells::NotGraded;
    // Quiz weighs three times as much as HW, so a student with both is pulled towards the quiz
    // result.
    policy.categories = {{QStringLiteral("HW"), 1, 0}, {QStringLiteral("Quiz"), 3, 0}};
    policy.assignments = {{QStringLiteral("Work 1"), QStringLiteral("HW")},
                          {QStringLiteral("Work 2"), QStringLiteral("Quiz")}};
    // 8/10 and 1/2: (1 x 0.8 + 3 x 0.5) / 4 is 57.5; 6/10 alone is 60; the
    // third student has nothing graded.
    const GradeSheet sheet =
        sheetOf({10, 2}, {{w(8), w(1)}, {w(6), t(" ")}, {ScoreCell(), ScoreCell()}});
    const SheetStatistics stats =
        computeStatistics(sheet, recalcSheetUnderPolicy(sheet, GradingScale(), policy));

    // The third student has no graded cell and is left out of the class, instead of lowering it
    // with a 0.
    EXPECT_EQ(stats.classFigures.students, 2);
    expectSpread(stats.classFigures.percentages,
                 spread(58.75, 58.75, 1.25, 57.5, 58.125, 59.375, 60));
    // 60 just reaches an E and 57.5 is an F. The student left out gets no letter count.
    EXPECT_EQ(stats.classFigures.letters, (std::array<int, 6>{0, 0, 0, 0, 1, 1}));

    ASSERT_EQ(stats.assignments.size(), 2u);
    EXPECT_EQ(stats.assignments[0].counted, 2);
    EXPECT_EQ(stats.assignments[0].empty, 1);
    EXPECT_EQ(stats.assignments[1].counted, 1);
    // A text of one space is blank too, so it counts as empty along with the third student's cell.
    EXPECT_EQ(stats.assignments[1].empty, 2);
    // With a single score the mean, the median and both quartiles are that score, and the
    // deviation is 0.
    expectSpread(stats.assignments[1].scores, spread(1, 1, 0, 1, 1, 1, 1));

    ASSERT_TRUE(stats.categories.has_value());
    ASSERT_EQ(stats.categories->size(), 2u);
    const CategoryStatistics& hw = (*stats.categories)[0];
    EXPECT_EQ(hw.name, QStringLiteral("HW"));
    EXPECT_EQ(hw.weight, 1);
    EXPECT_EQ(hw.students, 2);
    ASSERT_TRUE(hw.percentages);
    // 8 of 10 and 6 of 10 are 80 and 60, so the mean is 70. The category's weight plays no part in
    // its own percentages.
    EXPECT_DOUBLE_EQ(hw.percentages->mean, 70);
    EXPECT_DOUBLE_EQ(hw.percentages->least, 60);
    const CategoryStatistics& quiz = (*stats.categories)[1];
    // Only the first student has a quiz score, 1 of 2, which makes 50 the median.
    EXPECT_EQ(quiz.students, 1);
    ASSERT_TRUE(quiz.percentages);
    EXPECT_DOUBLE_EQ(quiz.percentages->median, 50);

    // Without a policy there are no categories at all.
    EXPECT_FALSE(statisticsOf(sheet).categories.has_value());
}
