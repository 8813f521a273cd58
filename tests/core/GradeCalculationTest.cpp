/*
 * Runs small classes through recalcSheet and checks the totals, percentages, letters, ranks and
 * averages that come out. Expected figures are worked by hand in tables or, for large and random
 * classes, by a slower and plainer calculation. A student's totals give the percentage, which in
 * turn decides letter, rank and class average, so one wrong total can fail several tests. The
 * rounding rule differs from figure to figure, so expected numbers do not carry over between
 * tables.
 */
#include "GradeCalculation.h"

#include "SheetTables.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using namespace SheetTables;

GradingScale scaleOf(std::array<qint16, 5> thresholds, const char* roundUp = "0")
{
    GradingScale scale;
    scale.thresholds = thresholds;
    scale.roundUp = QString::fromLatin1(roundUp);
    return scale;
}

} // namespace

// Each case is a class of one student. Percentages are cut to one decimal toward the lower number:
// 29 of 30 gives 96.6, but -2 of 3 gives -66.7. An excused cell drops its assignment from both
// totals, while an empty one stays in as 0.
TEST(GradeCalculation, StudentFigures)
{
    const GradingScale standard;
    const struct
    {
        const char* intent;
        std::vector<qint16> values;
        // Two scores of 2.5 show that the total is rounded after each addition: 0 + 2.5 gives 2,
        // then 2 + 2.5 = 4.5 gives 4, where adding first would give 5.
        std::vector<ScoreCell> cells;
        // A round-up of 0.5 counts for the letter alone: 93.5 is judged as 94 and gets an A, 93.4
        // as 93.9 and stays a B. With thresholds 50, 90, 40, 30, 20 the A test comes last and
        // wins, so 95 is an A although it reaches the 90 for B too.
        GradingScale scale;
        // An addition that would leave the 16-bit range is left out: 32767 + 1 and 32767 + 10 both
        // stay 32767.
        int earned, possible;
        const char* percentage;
        const char* letter;
    } cases[] = {
        {"excused left out", {10, 10, 10}, {w(8), t("E"), w(7)}, standard, 15, 20, "75", "D"},
        {"all excused is 100", {10, 10}, {t("E"), t("E")}, standard, 0, 0, "100", "A"},
        {"no assignments is 100", {}, {}, standard, 0, 0, "100", "A"},
        {"truncated, not rounded", {3}, {w(2)}, standard, 2, 3, "66.6", "E"},
        {"one of eight", {8}, {w(1)}, standard, 1, 8, "12.5", "F"},
        {"29 of 30", {30}, {w(29)}, standard, 29, 30, "96.6", "A"},
        {"halves to even in the running sum",
         {10, 10},
         {r(2.5), r(2.5)},
         standard,
         4,
         20,
         "20",
         "F"},
        {"number texts count, other texts add nothing",
         {10, 10, 10},
         {t(" 7 "), t("abc"), t("e")},
         standard,
         7,
         30,
         "23.3",
         "F"},
        {"empty cell counts 0", {10}, {ScoreCell()}, standard, 0, 10, "0", "F"},
        {"threshold reached exactly", {100}, {w(94)}, standard, 94, 100, "94", "A"},
        {"just below", {1000}, {w(939)}, standard, 939, 1000, "93.9", "B"},
        {"round up reaches A",
         {1000},
         {w(935)},
         scaleOf({94, 86, 76, 70, 60}, "0.5"),
         935,
         1000,
         "93.5",
         "A"},
        {"round up not enough",
         {1000},
         {w(934)},
         scaleOf({94, 86, 76, 70, 60}, "0.5"),
         934,
         1000,
         "93.4",
         "B"},
        {"unordered scale: A test last",
         {100},
         {w(95)},
         scaleOf({50, 90, 40, 30, 20}),
         95,
         100,
         "95",
         "A"},
        {"unordered scale: 60 is A too",
         {100},
         {w(60)},
         scaleOf({50, 90, 40, 30, 20}),
         60,
         100,
         "60",
         "A"},
        {"overflowing additions are skipped",
         {32767, 10},
         {w(32767), w(1)},
         standard,
         32767,
         32767,
         "100",
         "A"},
        {"negative totals round down", {3}, {w(-2)}, standard, -2, 3, "-66.7", "F"},
    };
    for (const auto& c : cases) {
        const SheetFigures figures = recalcSheet(sheetOf(c.values, {c.cells}), c.scale);
        const StudentFigures& s = figures.students.at(0);
        EXPECT_EQ(s.pointsEarned, c.earned) << c.intent;
        EXPECT_EQ(s.pointsPossible, c.possible) << c.intent;
        EXPECT_EQ(s.percentage, QString::fromLatin1(c.percentage)) << c.intent;
        EXPECT_EQ(s.letterGrade, QString::fromLatin1(c.letter)) << c.intent;
    }
}

// The mean is rounded in per mille, then shown with one decimal. One half goes down and the other
// up, so rounding halves up would fail the first case and cutting off would fail the second.
TEST(GradeCalculation, ClassAverageRoundsHalvesToEven)
{
    const struct
    {
        std::vector<qint16> earned; // of 1000 points each, so earned / 10 is the percentage
        std::optional<double> average;
        const char* caption;
    } cases[] = {
        {{875, 870}, 87.2, "Class Average: 87.2%"}, // 872.5 -> 872
        {{880, 875}, 87.8, "Class Average: 87.8%"}, // 877.5 -> 878
        {{1000}, 100, "Class Average: 100%"},
        {{875}, 87.5, "Class Average: 87.5%"},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<ScoreCell>> students;
        for (qint16 e : c.earned)
            students.push_back({w(e)});
        const SheetFigures figures = recalcSheet(sheetOf({1000}, students), GradingScale());
        EXPECT_EQ(figures.classAverage, c.average) << c.caption;
        EXPECT_EQ(figures.classAverageCaption, QString::fromLatin1(c.caption));
    }
}

// The percent comes from the rounded average, not the raw mean: 7 and 8 average 7.5, become 8 and
// give 80, not 75. It is rounded to per mille and then cut, so 7 of 9 goes from 777.8 to 778 to
// 77.
TEST(GradeCalculation, AssignmentAverages)
{
    const struct
    {
        const char* intent;
        qint16 value;
        std::vector<ScoreCell> cells; // one per student
        // Both are 0 when no cell counts, unlike a student with everything excused, who stands at
        // 100. Zero points possible makes just the percent 0.
        double average, percent;
    } cases[] = {
        {"7.5 rounds up to 8", 10, {w(7), w(8)}, 8, 80},
        {"excused left out of the count", 10, {t("E"), w(6), w(9)}, 8, 80},
        {"everybody excused", 10, {t("E"), t("E")}, 0, 0},
        {"7.4 rounds down", 10, {r(7.4)}, 7, 70},
        {"7 of 9 is 778 per mille", 9, {w(7)}, 7, 77},
        {"1 of 8 is 125 per mille", 8, {w(1)}, 1, 12},
        {"full marks", 9, {w(9)}, 9, 100},
        {"zero points possible", 0, {w(5)}, 5, 0},
        {"texts read by their leading number", 10, {t("12abc"), t("abc")}, 6, 60},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<ScoreCell>> students;
        for (const ScoreCell& cell : c.cells)
            students.push_back({cell});
        const SheetFigures figures = recalcSheet(sheetOf({c.value}, students), GradingScale());
        EXPECT_EQ(figures.assignments.at(0).average, c.average) << c.intent;
        EXPECT_EQ(figures.assignments.at(0).percent, c.percent) << c.intent;
    }
}

TEST(GradeCalculation, ColumnAveragesAndClassLetter)
{
    // Percentages 86 and 87: mean 86.5 rounds up to 87, a B.
    const SheetFigures figures = recalcSheet(sheetOf({100}, {{w(86)}, {w(87)}}), GradingScale());
    // To even, 86.5 would become 86. The 87 shows that these averages take halves up, unlike the
    // class average in its caption.
    EXPECT_EQ(figures.columnAverages[0], 87);
    EXPECT_EQ(figures.columnAverages[1], 100);
    EXPECT_EQ(figures.columnAverages[2], 87);
    EXPECT_EQ(figures.classLetterGrade, QStringLiteral("B"));
}

// Figures recomputed in place for a class without students hold nothing of
// the class before: the same as fresh figures.
TEST(GradeCalculation, NoStudentsLeavesNoClassFiguresOfTheClassBefore)
{
    SheetFigures figures = recalcSheet(sheetOf({10}, {{w(8)}}), GradingScale());
    // This form writes into figures that still hold the first class, so whatever an empty class
    // does not set has to be cleared.
    recalcSheet(sheetOf({10, 20}, {}), GradingScale(), figures);
    EXPECT_TRUE(figures.students.empty());
    EXPECT_FALSE(figures.classAverage.has_value());
    EXPECT_EQ(figures.classAverageCaption, QStringLiteral("Class Average: "));
    EXPECT_EQ(figures.classLetterGrade, QString());
    for (const auto& average : figures.columnAverages)
        EXPECT_FALSE(average.has_value());
    ASSERT_EQ(figures.assignments.size(), 2u);
    EXPECT_EQ(figures.assignments[1].average, 0);
    EXPECT_EQ(figures.assignments[1].percent, 0);

    const SheetFigures fresh = recalcSheet(GradeSheet(), GradingScale());
    EXPECT_FALSE(fresh.classAverage.has_value());
    EXPECT_EQ(fresh.classAverageCaption, QStringLiteral("Class Average: "));
}

// A large class is added up in pieces; every student's totals are those of
// the student alone, and each assignment's average is that of all its cells.
TEST(GradeCalculation, ALargeClassAddsUpAsItsStudentsDo)
{
    std::mt19937 random(11);
    const std::vector<qint16> values{10, 25, 7};
    std::vector<std::vector<ScoreCell>> students(5000);
    for (auto& cells : students) {
        for (qint16 value : values) {
            // One kind in ten is excused, one a fraction in quarters up to 24.75, one a text with
            // a leading number, and the other seven are whole scores from 0 to the point value.
            const unsigned kind = random() % 10;
            cells.push_back(kind == 0   ? t("E")
                            : kind == 1 ? r(int(random() % 100) / 4.0)
                            : kind == 2 ? t("3.5 late")
                                        : w(qint16(random() % unsigned(value + 1))));
        }
    }
    const SheetFigures figures = recalcSheet(sheetOf(values, students), GradingScale());
    // Takes 52 of the 5000 students and works each out again as a class of one, where no split
    // into pieces can matter.
    for (size_t s = 0; s < students.size(); s += 97) {
        const SheetFigures alone = recalcSheet(sheetOf(values, {students[s]}), GradingScale());
        ASSERT_EQ(figures.students[s].pointsEarned, alone.students[0].pointsEarned) << s;
        ASSERT_EQ(figures.students[s].pointsPossible, alone.students[0].pointsPossible) << s;
    }
    for (size_t a = 0; a < values.size(); ++a) {
        // The scores are multiples of a quarter, which doubles add exactly at this size. The sum
        // is therefore the same in any order, and the averages can be compared for equality.
        double sum = 0;
        int counted = 0;
        for (const auto& cells : students) {
            if (!cells[a].isExcused()) {
                sum += cells[a].leadingValue();
                ++counted;
            }
        }
        EXPECT_EQ(figures.assignments[a].average, std::round(sum / counted)) << a;
    }
}

// Equal percentages share the best place and the places behind it are skipped: 95, 90, 90, 80 rank
// 1, 2, 2, 4.
TEST(GradeCalculation, CompetitionRanks)
{
    const struct
    {
        std::vector<qint16> percentages;
        std::vector<int> ranks;
        QStringList sorted;
    } cases[] = {
        {{90, 95, 90, 80}, {2, 1, 2, 4}, {"95", "90", "90", "80"}},
        {{90, 90, 90, 80}, {1, 1, 1, 4}, {"90", "90", "90", "80"}},
        {{70}, {1}, {"70"}},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<ScoreCell>> students;
        for (qint16 p : c.percentages)
            students.push_back({w(p)});
        const SheetFigures figures = recalcSheet(sheetOf({100}, students), GradingScale());
        std::vector<int> ranks;
        for (const auto& s : figures.students)
            ranks.push_back(s.rank);
        EXPECT_EQ(ranks, c.ranks);
        EXPECT_EQ(QStringList(figures.sortedPercentages.begin(), figures.sortedPercentages.end()),
                  c.sorted);
    }
}

TEST(GradeCalculation, RanksMatchTheListWalkOnRandomClasses)
{
    // The ranks as the descending list, the last equal position and the
    // shifting of unused positions give them, compared on random classes:
    // scores of 0 to 11 of 10 points (few percentages, many shared), and
    // scores anywhere in 16 bits of 1 point (percentages far apart).
    std::mt19937 random(7);
    for (int round = 0; round < 100; ++round) {
        const bool farApart = round % 2 == 1;
        std::vector<std::vector<ScoreCell>> students(1 + random() % 30);
        for (auto& cells : students)
            cells = {w(farApart ? qint16(random()) : qint16(random() % 12))};
        SheetFigures figures =
            recalcSheet(sheetOf({qint16(farApart ? 1 : 10)}, students), GradingScale());
        const int count = int(students.size());

        std::vector<int> sorted; // per mille, descending, equal in arrival order
        for (const auto& s : figures.students) {
            auto at =
                std::find_if(sorted.begin(), sorted.end(), [&](int v) { return v < s.perMille; });
            sorted.insert(at, s.perMille);
        }
        std::vector<int> ranks(count);
        std::vector<bool> used(count + 2);
        for (int i = 0; i < count; ++i) {
            // There is no break, so the last equal position wins: in 95, 90, 90, 80 both 90s get 3
            // and the 80 gets 4.
            for (int k = 0; k < count; ++k)
                if (sorted[k] == figures.students[i].perMille)
                    ranks[i] = k + 1;
            used[ranks[i]] = true;
        }
        // Moves shared ranks up to their first place. With 90, 90, 90, 80 the ranks start as 3, 3,
        // 3, 4; place 2 is unused, so 3 becomes 2, then place 1 is unused, so 2 becomes 1. Going
        // upward instead would stop at 2.
        for (int k = count - 1; k >= 1; --k)
            if (!used[k])
                for (int& rank : ranks)
                    if (rank == k + 1)
                        rank = k;
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(figures.students[i].rank, ranks[i]) << "round " << round;
        std::vector<int> listed;
        // Rounding takes out the binary error of a decimal text times ten; a bare cast could end
        // one per mille too low.
        for (const QString& percentage : figures.sortedPercentages)
            listed.push_back(int(std::lround(percentage.toDouble() * 10)));
        ASSERT_EQ(listed, sorted) << "round " << round;
    }
}
