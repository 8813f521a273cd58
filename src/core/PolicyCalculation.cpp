#include "PolicyCalculation.h"

#include "FigureSteps.h"
#include "GradeCalculation.h"
#include "NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

namespace {

using FigureSteps::PointsTotal;
using Wide = __int128;
using UnsignedWide = unsigned __int128;

// The category of an assignment that has none.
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

// A score that its category may drop: its strict value as numberText
// writes it (0 without one, and for a value that is not finite), its
// assignment's point value, above 0, and the fraction of the one over the
// other in floating point, which orders most pairs at once.
struct Candidate
{
    double strict = 0;
    double fraction = 0;
    int value = 0;
    int assignment = 0;
};

// How x's fraction compares with y's (-1, 0 or 1), exactly, as the
// decimals the grid shows over the point values.
int compareExactly(const Candidate& x, const Candidate& y)
{
    const DecimalNumber a = numberDecimal(x.strict);
    const DecimalNumber b = numberDecimal(y.strict);
    return compareScaled(Wide(a.significand) * y.value, a.exponent, Wide(b.significand) * x.value,
                         b.exponent);
}

// Whether two fractions, in floating point, may stand for equal exact ones or
// be ordered wrongly: the decimal a text shows differs from its double by
// less than 10^-14 of it, so fractions further apart than that (and than
// the error of the smallest doubles) are ordered by their doubles.
bool closeFractions(double a, double b)
{
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b)) + 1e-290;
}

// Whether x goes before y: the lower fraction of its point value; of equal
// fractions the earlier assignment.
bool dropsBefore(const Candidate& x, const Candidate& y)
{
    if (!closeFractions(x.fraction, y.fraction))
        return x.fraction < y.fraction;
    const int order = compareExactly(x, y);
    return order != 0 ? order < 0 : x.assignment < y.assignment;
}

// floor(numerator / denominator) for a denominator above 0 and numerators
// far below 2^53: the quotient in floating point, cut to a whole number, is
// off by at most one, which the remainder puts right (a division of whole
// numbers this size takes the processor several times as long).
qint64 floorDivide(qint64 numerator, qint64 denominator)
{
    qint64 quotient = qint64(double(numerator) / double(denominator));
    qint64 remainder = numerator - quotient * denominator;
    for (; remainder < 0; remainder += denominator)
        --quotient;
    for (; remainder >= denominator; remainder -= denominator)
        ++quotient;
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

// What the policy makes of one assignment, worked out once.
struct Column
{
    int value = 0;
    int category = noCategory;
    bool droppable = false; // its category drops scores, and it is worth more than 0
    double reciprocal = 0;  // 1 / value, for the fractions of its scores
};

// What the policy makes of the sheet's assignments.
struct Plan
{
    const GradingPolicy& policy;
    bool weighted = false;
    bool blanksNotGraded = false;
    std::vector<Column> columns;
    std::vector<std::vector<int>> assignmentsOf; // per category, in sheet order
    std::vector<size_t> candidatesStart;         // per category: where its candidates go
    int largestPossible = 0; // the points possible can reach no more, either way
};

// A category that drops more scores than this has its drops found by
// comparing every candidate exactly.
constexpr int maxQuickDrops = 4;

// The candidates of each category, as the student's cells are read: the
// fraction of each in floating point and its assignment, in sheet order.
struct CategoryCandidates
{
    std::vector<double> fraction; // every category's from its candidatesStart on
    std::vector<int> assignment;
    std::vector<int> count; // per category
};

// The place of the lowest fraction among `count` (the first of equal ones),
// found without a turn on the scores.
int lowestOf(const double* fraction, int count)
{
    int lowest = 0;
    double least = fraction[0];
    for (int i = 1; i < count; ++i) {
        const bool lower = fraction[i] < least;
        least = lower ? fraction[i] : least;
        lowest = lower ? i : lowest;
    }
    return lowest;
}

// The `drop` candidates of one category that go first, when the floating
// point tells them from the rest: the lowest fraction is taken `drop`
// times, and once more to see that the first one kept is not close to the
// last one dropped. False (the fractions are left changed) when it is.
bool pickLowest(double* fraction, const int* assignment, int count, int drop,
                std::vector<int>& dropped)
{
    double lastDropped = 0;
    for (int k = 0; k <= drop; ++k) {
        const int i = lowestOf(fraction, count);
        if (k == drop)
            return !closeFractions(lastDropped, fraction[i]);
        lastDropped = fraction[i];
        dropped.push_back(assignment[i]);
        fraction[i] = std::numeric_limits<double>::infinity();
    }
    return true;
}

// A candidate with its exact reading, for the categories whose drops the
// floating point leaves in doubt.
Candidate candidateAt(const Plan& plan, const ScoreCell* cells, int a)
{
    const Column& column = plan.columns[size_t(a)];
    const double strict = cells[a].readings().strict;
    // numberText writes a value that is not finite as 0.
    const double shown = std::isfinite(strict) ? strict : 0;
    return {shown, shown * column.reciprocal, column.value, a};
}

// What one cell adds to the points: whether it counts (it is not left
// out, and not dropped), its point value then (0 when it does not count),
// and its whole step (ScoreCell::wholeStep) then.
struct CellPoints
{
    qint16 whole = 0;
    qint16 value = 0;
    qint8 half = 0;
    bool counted = false;
};

// The reusable lists of one student's pass.
struct StudentWork
{
    std::vector<CellPoints> points; // per assignment
    CategoryCandidates candidates;
    std::vector<Candidate> exact; // a category's, when its drops are in doubt
    std::vector<int> dropped;
};

// Per assignment, what its averages are made of: the sum of the leading
// values of its counted cells, and the cells left out (excused, and blank
// when blanks are not graded yet). Drops and categories play no part.
struct AssignmentTallies
{
    std::vector<double> leadingSums;
    std::vector<int> leftOut;
};

// The student's points and each category's, the design's sums in sheet
// order over the counted cells that are not dropped.
void addUpPoints(const Plan& plan, const ScoreCell* cells, const StudentWork& work, bool wholeSteps,
                 StudentFigures& student, CategoryFigures* categoryFigures)
{
    const std::vector<CellPoints>& points = work.points;
    const size_t categories = plan.assignmentsOf.size();
    if (wholeSteps) {
        // Every step is exact and no sum can leave 16 bits: each sum is a
        // running total of whole numbers. A cell that does not count adds 0
        // of 0 points, which changes no sum.
        FigureSteps::WholeTotal total;
        for (const CellPoints& cell : points)
            total.add(cell.whole, cell.half, cell.value);
        student.pointsEarned = total.earned;
        student.pointsPossible = total.possible;
        for (size_t c = 0; c < categories; ++c) {
            FigureSteps::WholeTotal category;
            for (int a : plan.assignmentsOf[c]) {
                const CellPoints& cell = points[size_t(a)];
                category.add(cell.whole, cell.half, cell.value);
            }
            categoryFigures[c].earned = category.earned;
            categoryFigures[c].possible = category.possible;
        }
        return;
    }
    PointsTotal total;
    PointsTotal byCategory[GradingPolicy::maxCategories];
    for (size_t a = 0; a < points.size(); ++a) {
        if (!points[a].counted)
            continue;
        const ScoreCell::Readings cell = cells[a].readings();
        const Column& column = plan.columns[a];
        total.add(cell, column.value);
        if (column.category != noCategory)
            byCategory[column.category].add(cell, column.value);
    }
    student.pointsEarned = int(total.earned);
    student.pointsPossible = total.possible;
    for (size_t c = 0; c < categories; ++c) {
        categoryFigures[c].earned = int(byCategory[c].earned);
        categoryFigures[c].possible = byCategory[c].possible;
    }
}

// Student s's counted cells, drops, points, category figures and
// percentage. Returns whether the student is graded.
bool workOutStudent(const Plan& plan, const GradingScale& scale, double roundUpAmount,
                    const ScoreCell* cells, StudentWork& work, AssignmentTallies& tallies,
                    StudentFigures& student, CategoryFigures* categoryFigures)
{
    const size_t assignments = plan.columns.size();
    const size_t categories = plan.policy.categories.size();

    // The counted cells before drops, and the scores each category may drop.
    bool anyCounted = false;
    bool wholeSteps = true;
    int largestEarned = 0; // what the earned points could reach, either way
    CategoryCandidates& candidates = work.candidates;
    std::fill(candidates.count.begin(), candidates.count.end(), 0);
    for (size_t a = 0; a < assignments; ++a) {
        const ScoreCell::Readings cell = cells[a].readings();
        const Column& column = plan.columns[a];
        const bool leftOut = cell.excused || (plan.blanksNotGraded && cell.blank);
        if (leftOut)
            ++tallies.leftOut[a];
        else
            tallies.leadingSums[a] += cell.leading;
        const bool counted = !leftOut && !(plan.weighted && column.category == noCategory);
        CellPoints& points = work.points[a];
        points.counted = counted;
        if (!counted) {
            points.whole = 0;
            points.value = 0;
            points.half = 0;
            continue;
        }
        anyCounted = true;
        const ScoreCell::WholeStep step = cells[a].wholeStep();
        points.whole = step.whole;
        points.value = qint16(column.value);
        points.half = step.half;
        wholeSteps = wholeSteps && step.exact;
        largestEarned += std::abs(step.whole) + step.half;
        if (column.droppable) {
            // numberText writes a value that is not finite as 0.
            const double shown = std::isfinite(cell.strict) ? cell.strict : 0;
            const size_t c = size_t(column.category);
            const size_t at = plan.candidatesStart[c] + size_t(candidates.count[c]++);
            candidates.fraction[at] = shown * column.reciprocal;
            candidates.assignment[at] = int(a);
        }
    }

    wholeSteps = wholeSteps && largestEarned <= FigureSteps::WholeTotal::largest &&
                 plan.largestPossible <= FigureSteps::WholeTotal::largest;

    // Drops: the lowest fractions of each category, never its last score.
    work.dropped.clear();
    for (size_t c = 0; c < categories; ++c) {
        const int count = candidates.count[c];
        const int drop = std::min(plan.policy.categories[c].dropLowest, count - 1);
        if (drop <= 0)
            continue;
        const size_t start = plan.candidatesStart[c];
        const size_t before = work.dropped.size();
        // The floating point decides, unless the last score dropped and the
        // first one kept are close; then every candidate of the category
        // is compared exactly.
        if (drop <= maxQuickDrops &&
            pickLowest(candidates.fraction.data() + start, candidates.assignment.data() + start,
                       count, drop, work.dropped))
            continue;
        work.dropped.resize(before);
        work.exact.clear();
        for (int k = 0; k < count; ++k)
            work.exact.push_back(
                candidateAt(plan, cells, candidates.assignment[start + size_t(k)]));
        std::partial_sort(work.exact.begin(), work.exact.begin() + drop, work.exact.end(),
                          dropsBefore);
        for (int k = 0; k < drop; ++k)
            work.dropped.push_back(work.exact[size_t(k)].assignment);
    }
    std::sort(work.dropped.begin(), work.dropped.end());
    for (int a : work.dropped)
        work.points[size_t(a)] = CellPoints();

    addUpPoints(plan, cells, work, wholeSteps, student, categoryFigures);
    for (size_t c = 0; c < categories; ++c) {
        CategoryFigures& figures = categoryFigures[c];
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
    Plan plan{policy, policy.isWeighted(), policy.blanks == BlankCells::NotGraded, {}, {}, {}};
    plan.columns.resize(assignments);
    plan.assignmentsOf.resize(categories);
    for (size_t a = 0; a < assignments; ++a) {
        Column& column = plan.columns[a];
        column.value = sheet.assignmentValue(int(a));
        column.category = match.categoryOf[a];
        column.droppable = column.category != noCategory && column.value > 0 &&
                           policy.categories[size_t(column.category)].dropLowest > 0;
        column.reciprocal = column.value > 0 ? 1.0 / column.value : 0;
        if (column.category != noCategory)
            plan.assignmentsOf[size_t(column.category)].push_back(int(a));
        plan.largestPossible += std::abs(column.value);
    }
    size_t candidateRoom = 0;
    for (size_t c = 0; c < categories; ++c) {
        plan.candidatesStart.push_back(candidateRoom);
        candidateRoom += plan.assignmentsOf[c].size();
    }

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
    work.points.resize(assignments);
    work.candidates.fraction.resize(candidateRoom);
    work.candidates.assignment.resize(candidateRoom);
    work.candidates.count.resize(categories);
    const double roundUpAmount = scale.roundUpAmount();
    AssignmentTallies tallies{std::vector<double>(assignments, 0),
                              std::vector<int>(assignments, 0)};
    int gradedCount = 0;
    for (int s = 0; s < students; ++s) {
        FigureSteps::askAheadForCells(sheet, size_t(s) + FigureSteps::rowsAhead);
        const ScoreCell* cells = sheet.studentScores(s).data();
        gradedCount += workOutStudent(plan, scale, roundUpAmount, cells, work, tallies,
                                      figures.students[size_t(s)],
                                      extra.categoryFigures.data() + size_t(s) * categories);
        extra.dropped.insert(extra.dropped.end(), work.dropped.begin(), work.dropped.end());
        extra.droppedStart.push_back(int(extra.dropped.size()));
    }

    figures.assignments.clear();
    figures.assignments.reserve(assignments);
    for (size_t a = 0; a < assignments; ++a)
        figures.assignments.push_back(FigureSteps::assignmentFigures(
            tallies.leadingSums[a], students - tallies.leftOut[a], qint16(plan.columns[a].value)));

    workOutClassOfGraded(scale, figures, gradedCount);
}

SheetFigures recalcSheetUnderPolicy(const GradeSheet& sheet, const GradingScale& scale,
                                    const GradingPolicy& policy)
{
    SheetFigures figures;
    recalcSheetUnderPolicy(sheet, scale, policy, figures);
    return figures;
}
