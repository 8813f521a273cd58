#include "PolicyCalculation.h"

#include "FigureSteps.h"
#include "GradeCalculation.h"
#include "NumberText.h"

#include <algorithm>

namespace {

using FigureSteps::PointsTotal;
using Wide = __int128;
using UnsignedWide = unsigned __int128;

// A cell's place in one student's pass: not counted, counted without a
// category, or counted in the category of that index.
constexpr int notCounted = -2;
constexpr int noCategory = -1;

int digitCount(UnsignedWide value)
{
    int digits = 0;
    for (; value != 0; value /= 10)
        ++digits;
    return digits;
}

UnsignedWide powerOfTen(int exponent)
{
    UnsignedWide power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

// How a x 10^aExponent compares with b x 10^bExponent (a and b not 0, both
// below 10^20): -1, 0 or 1.
int compareMagnitudes(UnsignedWide a, int aExponent, UnsignedWide b, int bExponent)
{
    if (aExponent != bExponent) {
        // The power of ten of the leading digit decides, unless it is the
        // same; then the exponents differ by fewer than 20 and the two
        // numbers, brought to one exponent, still have at most 20 digits.
        const int aOrder = digitCount(a) + aExponent;
        const int bOrder = digitCount(b) + bExponent;
        if (aOrder != bOrder)
            return aOrder < bOrder ? -1 : 1;
        if (aExponent > bExponent)
            a *= powerOfTen(aExponent - bExponent);
        else
            b *= powerOfTen(bExponent - aExponent);
    }
    return a < b ? -1 : a > b ? 1 : 0;
}

int compareScaled(Wide a, int aExponent, Wide b, int bExponent)
{
    const int aSign = (a > 0) - (a < 0);
    const int bSign = (b > 0) - (b < 0);
    if (aSign != bSign || aSign == 0)
        return aSign < bSign ? -1 : aSign > bSign ? 1 : 0;
    const int order = compareMagnitudes(UnsignedWide(a < 0 ? -a : a), aExponent,
                                        UnsignedWide(b < 0 ? -b : b), bExponent);
    return aSign < 0 ? -order : order;
}

// A score that its category may drop: its strict value as the decimal the
// grid shows (0 without a strict value) and its assignment's point value,
// above 0.
struct Candidate
{
    DecimalNumber score;
    int value = 0;
    int assignment = 0;
};

// Whether x goes before y: the lower fraction of its point value, compared
// exactly; of equal fractions the earlier assignment.
bool dropsBefore(const Candidate& x, const Candidate& y)
{
    const int order = compareScaled(Wide(x.score.significand) * y.value, x.score.exponent,
                                    Wide(y.score.significand) * x.value, y.score.exponent);
    return order != 0 ? order < 0 : x.assignment < y.assignment;
}

qint64 floorDivide(qint64 numerator, qint64 denominator)
{
    qint64 quotient = numerator / denominator;
    if (numerator % denominator != 0 && ((numerator < 0) != (denominator < 0)))
        --quotient;
    return quotient;
}

// floor(1000 x sum(w_c x E_c / P_c) / sum(w_c)) over the categories with
// P_c above 0, computed exactly: the whole parts of the terms are added as
// they come, and their fractions, each below 1, are kept as one fraction
// below 1 whose denominator is the product of the P_c (at most 8 factors
// below 2^15, so it fits 128 bits). A fraction below 1 never changes the
// floor of a whole number divided by a whole number of weights. None when
// no category is left or the weights left add up to 0.
std::optional<int> weightedPerMille(const std::vector<PolicyCategory>& categories,
                                    const CategoryFigures* figures)
{
    qint64 whole = 0;
    UnsignedWide numerator = 0;
    UnsignedWide denominator = 1;
    qint64 weights = 0;
    for (size_t c = 0; c < categories.size(); ++c) {
        const qint64 possible = figures[c].possible;
        if (possible <= 0)
            continue;
        const qint64 weight = categories[c].weight.value_or(0);
        weights += weight;
        const qint64 scaled = 1000 * weight * figures[c].earned;
        const qint64 quotient = floorDivide(scaled, possible);
        whole += quotient;
        const auto remainder = UnsignedWide(scaled - quotient * possible);
        if (remainder == 0)
            continue;
        numerator = numerator * UnsignedWide(possible) + remainder * denominator;
        denominator *= UnsignedWide(possible);
        if (numerator >= denominator) {
            numerator -= denominator;
            ++whole;
        }
    }
    if (weights == 0)
        return std::nullopt;
    return int(floorDivide(whole, weights));
}

// What the policy makes of the sheet's assignments, worked out once.
struct Plan
{
    const GradingPolicy& policy;
    bool weighted;
    bool blanksNotGraded;
    std::vector<int> values;
    std::vector<int> categoryOf;
    bool anyDrops = false;
};

// The reusable lists of one student's pass.
struct StudentWork
{
    std::vector<int> place;                         // per assignment
    std::vector<std::vector<Candidate>> candidates; // per category
    std::vector<int> dropped;
};

// Student s's counted cells, drops, points, category figures and
// percentage. Returns whether the student is graded.
bool workOutStudent(const Plan& plan, const GradingScale& scale, double roundUpAmount,
                    const ScoreCell* cells, StudentWork& work, StudentFigures& student,
                    CategoryFigures* categoryFigures)
{
    const size_t assignments = plan.values.size();
    const size_t categories = plan.policy.categories.size();

    // The counted cells before drops, and the scores each category may drop.
    bool anyCounted = false;
    for (auto& list : work.candidates)
        list.clear();
    for (size_t a = 0; a < assignments; ++a) {
        const ScoreCell::Readings cell = cells[a].readings();
        const int category = plan.categoryOf[a];
        const bool counted = !cell.excused && !(plan.blanksNotGraded && cell.blank) &&
                             !(plan.weighted && category == noCategory);
        work.place[a] = counted ? category : notCounted;
        if (!counted)
            continue;
        anyCounted = true;
        if (category != noCategory && plan.policy.categories[size_t(category)].dropLowest > 0 &&
            plan.values[a] > 0)
            work.candidates[size_t(category)].push_back(
                {numberDecimal(cell.strict), plan.values[a], int(a)});
    }

    // Drops: the lowest fractions of each category, never its last score.
    work.dropped.clear();
    if (plan.anyDrops) {
        for (size_t c = 0; c < categories; ++c) {
            std::vector<Candidate>& list = work.candidates[c];
            if (list.size() < 2)
                continue;
            const size_t drop =
                std::min(size_t(plan.policy.categories[c].dropLowest), list.size() - 1);
            std::partial_sort(list.begin(), list.begin() + qsizetype(drop), list.end(),
                              dropsBefore);
            for (size_t k = 0; k < drop; ++k) {
                work.place[size_t(list[k].assignment)] = notCounted;
                work.dropped.push_back(list[k].assignment);
            }
        }
        std::sort(work.dropped.begin(), work.dropped.end());
    }

    // The points, in sheet order, for the student and for each category.
    PointsTotal total;
    PointsTotal byCategory[GradingPolicy::maxCategories];
    for (size_t a = 0; a < assignments; ++a) {
        const int place = work.place[a];
        if (place == notCounted)
            continue;
        const ScoreCell::Readings cell = cells[a].readings();
        total.add(cell, plan.values[a]);
        if (place != noCategory)
            byCategory[place].add(cell, plan.values[a]);
    }
    student.pointsEarned = int(total.earned);
    student.pointsPossible = total.possible;
    for (size_t c = 0; c < categories; ++c) {
        CategoryFigures& figures = categoryFigures[c];
        figures.earned = int(byCategory[c].earned);
        figures.possible = byCategory[c].possible;
        figures.perMille =
            figures.possible == 0
                ? std::nullopt
                : std::optional(FigureSteps::perMilleOf(figures.earned, figures.possible));
    }

    bool graded = anyCounted || !plan.blanksNotGraded;
    if (!plan.weighted) {
        FigureSteps::gradeFromPoints(scale, roundUpAmount, student);
    } else if (const std::optional<int> perMille =
                   weightedPerMille(plan.policy.categories, categoryFigures)) {
        student.perMille = *perMille;
        FigureSteps::gradeFromPerMille(scale, roundUpAmount, student);
    } else {
        // Nothing weighs: as the design gives a student with nothing to
        // count, unless blanks wait to be graded.
        student.perMille = 1000;
        FigureSteps::gradeFromPerMille(scale, roundUpAmount, student);
        graded = graded && !plan.blanksNotGraded;
    }
    if (!graded) {
        student.perMille = 0;
        student.percentage.clear();
        student.letterGrade.clear();
        student.graded = false;
    }
    student.rank = 0;
    return graded;
}

// The class's figures over the graded students alone: the class average,
// the column averages, the class letter and the ranks.
void workOutClassOfGraded(const GradingScale& scale, SheetFigures& figures, int gradedCount)
{
    if (gradedCount == int(figures.students.size())) {
        FigureSteps::workOutClassFigures(scale, figures);
        return;
    }
    SheetFigures graded;
    graded.students.reserve(size_t(gradedCount));
    for (const StudentFigures& student : figures.students) {
        if (student.graded)
            graded.students.push_back(student);
    }
    FigureSteps::workOutClassFigures(scale, graded);
    figures.classAverage = graded.classAverage;
    figures.classAverageCaption = graded.classAverageCaption;
    figures.columnAverages = graded.columnAverages;
    figures.classLetterGrade = graded.classLetterGrade;
    figures.sortedPercentages = std::move(graded.sortedPercentages);
    size_t next = 0;
    for (StudentFigures& student : figures.students) {
        if (student.graded)
            student.rank = graded.students[next++].rank;
    }
}

} // namespace

void recalcSheetUnderPolicy(const GradeSheet& sheet, const GradingScale& scale,
                            const GradingPolicy& policy, SheetFigures& figures)
{
    if (!policy.changesFigures()) {
        recalcSheet(sheet, scale, figures);
        return;
    }
    const int students = sheet.studentCount();
    const size_t assignments = size_t(sheet.assignmentCount());
    const size_t categories = policy.categories.size();

    PolicyMatch match = matchPolicy(policy, sheet);
    Plan plan{policy, policy.isWeighted(), policy.blanks == BlankCells::NotGraded, {}, {}};
    plan.values.resize(assignments);
    for (size_t a = 0; a < assignments; ++a)
        plan.values[a] = sheet.assignmentValue(int(a));
    plan.categoryOf = match.categoryOf;
    plan.anyDrops = std::any_of(policy.categories.begin(), policy.categories.end(),
                                [](const PolicyCategory& c) { return c.dropLowest > 0; });

    PolicyFigures& extra = figures.policy ? *figures.policy : figures.policy.emplace();
    extra.categories = policy.categories;
    extra.blanks = policy.blanks;
    extra.weighted = plan.weighted;
    extra.categoryOf = std::move(match.categoryOf);
    extra.unmatched = std::move(match.unmatched);
    extra.categoryFigures.assign(size_t(students) * categories, CategoryFigures());
    extra.dropped.clear();
    extra.droppedStart.assign(1, 0);

    // Every field of every student is written below.
    figures.students.resize(size_t(students));
    StudentWork work;
    work.place.resize(assignments);
    work.candidates.resize(categories);
    const double roundUpAmount = scale.roundUpAmount();
    std::vector<double> leadingSums(assignments, 0);
    std::vector<int> leftOut(assignments, 0); // excused, and blank when not graded yet
    int gradedCount = 0;
    for (int s = 0; s < students; ++s) {
        FigureSteps::askAheadForCells(sheet, size_t(s) + FigureSteps::rowsAhead);
        const ScoreCell* cells = sheet.studentScores(s).data();
        gradedCount +=
            workOutStudent(plan, scale, roundUpAmount, cells, work, figures.students[size_t(s)],
                           extra.categoryFigures.data() + size_t(s) * categories);
        extra.dropped.insert(extra.dropped.end(), work.dropped.begin(), work.dropped.end());
        extra.droppedStart.push_back(int(extra.dropped.size()));

        // The assignment averages leave out what is excused or waits to be
        // graded; drops and categories play no part in them.
        for (size_t a = 0; a < assignments; ++a) {
            const ScoreCell::Readings cell = cells[a].readings();
            if (cell.excused || (plan.blanksNotGraded && cell.blank))
                ++leftOut[a];
            else
                leadingSums[a] += cell.leading;
        }
    }

    figures.assignments.clear();
    figures.assignments.reserve(assignments);
    for (size_t a = 0; a < assignments; ++a)
        figures.assignments.push_back(FigureSteps::assignmentFigures(
            leadingSums[a], students - leftOut[a], qint16(plan.values[a])));

    workOutClassOfGraded(scale, figures, gradedCount);
}

SheetFigures recalcSheetUnderPolicy(const GradeSheet& sheet, const GradingScale& scale,
                                    const GradingPolicy& policy)
{
    SheetFigures figures;
    recalcSheetUnderPolicy(sheet, scale, policy, figures);
    return figures;
}

SheetFigures recalcSheetUnderPolicy(const GradeSheet& sheet, const GradingScale& scale,
                                    const std::optional<GradingPolicy>& policy)
{
    return policy ? recalcSheetUnderPolicy(sheet, scale, *policy) : recalcSheet(sheet, scale);
}
