#include "PolicyCalculation.h"

#include "AskAhead.h"
#include "FigureSteps.h"
#include "GradeCalculation.h"
#include "NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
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
// less than 10^-14 of it, and a fraction's key (see keyOf) from the fraction
// by less than 2^-37 of it (and less than 2^-1059 near 0), so fractions
// further apart than this are ordered by their doubles and by their keys.
bool closeFractions(double a, double b)
{
    return std::fabs(a - b) <= 1e-10 * std::max(std::fabs(a), std::fabs(b)) + 1e-290;
}

// A candidate's key: its fraction in floating point with the lowest bits
// replaced by its place among its category's candidates (below 2^15, as the
// assignments are), so that the lowest keys also tell whose they are.
// Replacing them moves the fraction by less than 2^15 units of its last
// place, so keys of fractions that are not close (see closeFractions) are
// ordered as the fractions are.
constexpr int keySlotBits = 15;
constexpr quint64 keySlotMask = (quint64(1) << keySlotBits) - 1;
static_assert(GradeSheet::maxCount <= keySlotMask + 1);

double keyOf(double fraction, quint64 slot)
{
    return std::bit_cast<double>((std::bit_cast<quint64>(fraction) & ~keySlotMask) | slot);
}

size_t slotOfKey(double key)
{
    return size_t(std::bit_cast<quint64>(key) & keySlotMask);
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
std::optional<int> exactWeightedPerMille(const std::vector<PolicyCategory>& categories,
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

// The same figure, found in floating point where that leaves no doubt: each
// term w_c x E_c / P_c is within 2^-53 of its size of the exact one, and
// the sum of the terms, times 1000 over the weights, within 2^-49 of the
// size of the terms so scaled. Unless the result lies within a
// far wider margin of a whole number (as it does whenever the exact figure
// is one), its floor is the exact figure's; otherwise that is worked out.
std::optional<int> weightedPerMille(const std::vector<PolicyCategory>& categories,
                                    const CategoryFigures* figures)
{
    double sum = 0;
    double size = 0;
    qint64 weights = 0;
    for (size_t c = 0; c < categories.size(); ++c) {
        const int possible = figures[c].possible;
        if (possible <= 0)
            continue;
        const int weight = categories[c].weight.value_or(0);
        weights += weight;
        const double term = double(qint64(weight) * figures[c].earned) / possible;
        sum += term;
        size += std::fabs(term);
    }
    if (weights == 0)
        return std::nullopt;
    // One division for both (a division takes the processor several times
    // as long as a product): the rounding of the scale is one more of the
    // few that the bound above takes in.
    const double scale = 1000 / double(weights);
    const double perMille = sum * scale;
    const double margin = 1e-9 * (size * scale);
    // The floor is the same on both sides of the margin when the upper
    // side stays below the next whole number.
    const double below = std::floor(perMille - margin);
    if (perMille + margin < below + 1)
        return int(below);
    return exactWeightedPerMille(categories, figures);
}

// One assignment as the pass over the students sees it: what the policy
// makes of it, worked out once, and what its averages are made of so far
// (the sum of the leading values of its counted cells, and the cells left
// out: excused, and blank when blanks are not graded yet; drops and
// categories play no part).
struct Column
{
    double reciprocal = 0; // 1 / value, for the fractions of its scores
    double leadingSum = 0;
    int leftOut = 0;
    int value = 0;
    int category = noCategory;
    size_t total = 0; // its running total: its category's, or the spare one of no category
    quint64 slotInCategory = 0; // its place among the slots of a category that drops scores
    size_t run = 0;             // the run (see Run) it is read in
    bool counts = true;     // its cells count unless left out (in weighted mode it has a category)
    bool candidate = false; // its category drops scores, and it is worth more than 0
};

// A category that drops more scores than this has its drops found by
// comparing every candidate exactly.
constexpr int maxQuickDrops = 4;

// A category that drops scores and has assignments: its slots, from start
// to end.
struct DroppingCategory
{
    size_t category = 0;
    int dropLowest = 0;
    size_t start = 0;
    size_t end = 0;
    // Whether its lowest keys are kept as its cells are read: it drops no
    // more than maxQuickDrops.
    bool quick = false;
};

// Neighbouring assignments of one category, or of none, read together.
struct Run
{
    size_t begin = 0;
    size_t end = 0;
    size_t total = 0;   // as Column::total, the same for the whole run
    bool counts = true; // as Column::counts
    // With candidates of a category that keeps its lowest keys: how many it
    // drops, and its place among the dropping categories; else 0.
    int drops = 0;
    size_t dropping = 0;
};

// What the policy makes of the sheet's assignments. Every assignment of a
// category that drops scores has a place among the slots, the category's
// places one after another in sheet order.
struct Plan
{
    const GradingPolicy& policy;
    bool weighted = false;
    int blankMask = 0; // 1 when blanks are not graded yet: a blank cell is left out
    std::vector<Column> columns;
    std::vector<Run> runs;
    std::vector<size_t> slotsStart; // per category, and one past the last
    std::vector<int> assignmentOf;  // per slot
    std::vector<DroppingCategory> dropping;
    int largestPossible = 0; // the points possible can reach no more, either way
};

Plan planFor(const GradingPolicy& policy, const GradeSheet& sheet,
             const std::vector<int>& categoryOf)
{
    const size_t assignments = size_t(sheet.assignmentCount());
    const size_t categories = policy.categories.size();
    Plan plan{policy, policy.isWeighted(), policy.blanks == BlankCells::NotGraded, {}, {}, {}, {},
              {}};
    plan.columns.resize(assignments);
    std::vector<size_t> slotsOf(categories, 0);
    for (size_t a = 0; a < assignments; ++a) {
        Column& column = plan.columns[a];
        column.value = sheet.assignmentValue(int(a));
        column.category = categoryOf[a];
        column.total = column.category == noCategory ? categories : size_t(column.category);
        const bool drops = column.category != noCategory &&
                           policy.categories[size_t(column.category)].dropLowest > 0;
        column.counts = !(plan.weighted && column.category == noCategory);
        column.candidate = drops && column.value > 0;
        column.reciprocal = column.value > 0 ? 1.0 / column.value : 0;
        if (drops)
            column.slotInCategory = slotsOf[column.total]++;
        plan.largestPossible += std::abs(column.value);
    }
    plan.slotsStart.push_back(0);
    std::vector<size_t> droppingOf(categories, 0);
    for (size_t c = 0; c < categories; ++c) {
        const size_t start = plan.slotsStart.back();
        plan.slotsStart.push_back(start + slotsOf[c]);
        const int dropLowest = policy.categories[c].dropLowest;
        if (slotsOf[c] > 0) {
            droppingOf[c] = plan.dropping.size();
            plan.dropping.push_back(
                {c, dropLowest, start, start + slotsOf[c], dropLowest <= maxQuickDrops});
        }
    }
    plan.assignmentOf.resize(plan.slotsStart.back());
    for (size_t a = 0; a < assignments; ++a) {
        Column& column = plan.columns[a];
        if (column.category != noCategory && slotsOf[column.total] > 0) {
            plan.assignmentOf[plan.slotsStart[column.total] + column.slotInCategory] = int(a);
        }
        if (a == 0 || column.category != plan.columns[a - 1].category ||
            column.candidate != plan.columns[a - 1].candidate) {
            Run run{a, a, column.total, column.counts};
            if (column.candidate && plan.dropping[droppingOf[column.total]].quick) {
                run.drops = policy.categories[column.total].dropLowest;
                run.dropping = droppingOf[column.total];
            }
            plan.runs.push_back(run);
        }
        plan.runs.back().end = a + 1;
        column.run = plan.runs.size() - 1;
    }
    return plan;
}

// A cell with a half step, as the student's cells are read: its column, and
// the sum of the whole steps of the student's counted cells up to it.
struct HalfStep
{
    const Column* column = nullptr;
    int studentWholes = 0;
};

// The parities of sums of whole steps are kept together as the bits of one
// number: bit t for running total t, and this bit for the student's.
constexpr int studentBit = GradingPolicy::maxCategories + 1;

// The sums of a category's counted cells before drops: of their whole
// steps, and their points possible.
struct WholeSums
{
    int wholes = 0;
    int possible = 0;
};

constexpr double noCandidate = std::numeric_limits<double>::infinity();

using LowestKeys = std::array<double, maxQuickDrops + 1>;

// What one pass over a student's cells finds before drops, and the lists
// that the drops are then found and taken out with, reused from student to
// student.
struct StudentWork
{
    // The sums of the whole steps of the counted cells: the student's, and
    // each category's, followed by a spare one for the cells of no
    // category. The student's points possible are the sum of the
    // categories' and the spare one's.
    int studentWholes = 0;
    std::array<WholeSums, GradingPolicy::maxCategories + 1> categories;
    // Whether the running totals are the design's sums: every cell read has
    // an exact whole step, and no counted one is below 0, so that no sum
    // over them is more than studentWholes and the halves. `signs`, all the
    // counted whole steps or'ed together, and -1 for a step that is not
    // exact, is then not negative.
    int signs = 0;
    std::vector<HalfStep> halves; // in sheet order, with room for every cell
    size_t halfCount = 0;
    // Per run of assignments, what the sum of the whole steps of its
    // category's counted cells differs from the student's by: within a run
    // only that category's sum grows with the student's, so the difference
    // is the same all along the run.
    std::vector<int> categoryOffsets;

    // Per dropping category that keeps them (see DroppingCategory::quick),
    // the keys of its candidates that are lowest so far, in ascending
    // order: as many as it drops and one more, infinity while there are
    // fewer candidates.
    std::vector<LowestKeys> lowest;

    std::vector<Candidate> exactCandidates; // a category's, when its drops are in doubt
    // The drops, ascending, once they are found: the first droppedCount,
    // with room for every slot and one more.
    std::vector<int> dropped;
    size_t droppedCount = 0;
    // When the sums are the design's: per drop its column, then one past
    // the last column; and per number of drops from the first, the
    // parities of the sums of their whole steps (see studentBit).
    std::vector<const Column*> droppedColumns;
    std::vector<unsigned> droppedParities;
};

std::span<int> droppedOnes(StudentWork& work)
{
    return {work.dropped.data(), work.droppedCount};
}

// The key of a candidate whose strict value is `strict`, in `column`.
double candidateKey(double strict, const Column& column)
{
    return keyOf(strict * column.reciprocal, column.slotInCategory);
}

// What makes a key a candidate's (0) or no candidate's, by whether the
// cell is left out.
constexpr double candidateOffset[2] = {0, noCandidate};

// Takes a key into the `drop` + 1 lowest so far, kept in ascending order: it
// takes the place of the first higher one, which moves one place on, as
// each place takes the lower of itself and the higher of the place before
// and the key (from the last place to the first, so that each place reads
// the one before as it was), each place without a turn on the keys.
template <int drop> void takeInKey(LowestKeys& lowest, double key)
{
    for (size_t k = drop; k > 0; --k)
        lowest[k] = std::min(std::max(key, lowest[k - 1]), lowest[k]);
    lowest[0] = std::min(key, lowest[0]);
}

// Reads the cells of one run of assignments whose cells count unless left
// out: the assignments' tallies, and the student's sums and halves so far,
// and with `drops`, the lowest keys of the run's category so far, each step
// without a turn on the scores.
//
// A cell left out (excused or blank) has no strict value, or an empty
// cell's 0, so its whole step is 0, exact and without a half, and its
// leading value is 0: neither needs a mask to be left out of the sums (a
// sum that takes in 0 is the same as one that is masked to 0).
template <int drops, bool blanksLeftOut>
void readCountedRun(const Run& run, const ScoreCell* cells, Column* columns, StudentWork& work)
{
    LowestKeys lowest;
    if constexpr (drops > 0)
        lowest = work.lowest[run.dropping];
    int studentWholes = work.studentWholes;
    WholeSums& category = work.categories[run.total];
    const int categoryOffset = category.wholes - studentWholes;
    work.categoryOffsets[columns[run.begin].run] = categoryOffset;
    int possible = category.possible;
    int signs = work.signs;
    HalfStep* half = work.halves.data() + work.halfCount;
    const ScoreCell* cell = cells + run.begin;
    Column* column = columns + run.begin;
    for (const ScoreCell* end = cells + run.end; cell != end; ++cell, ++column) {
        const ScoreCell::Readings readings = cell->readings();
        // Each part of the step read on its own, which the compiler keeps
        // in registers.
        const int stepWhole = cell->wholeStep().whole;
        const bool stepHalf = cell->wholeStep().half;
        const bool stepExact = cell->wholeStep().exact;
        const int leftOut = int(readings.excused) | (int(blanksLeftOut) & int(readings.blank));
        const int countedMask = leftOut - 1; // all ones for a counted cell
        column->leftOut += leftOut;
        column->leadingSum += readings.leading;

        signs |= stepWhole | (int(stepExact) - 1);
        studentWholes += stepWhole;
        possible += column->value & countedMask;
        // Every cell writes the next record, and only one with a half step
        // keeps it: few cells have one, and a turn on them would often be
        // mispredicted.
        *half = {column, studentWholes};
        half += int(stepHalf);
        if constexpr (drops > 0) {
            // An exact step's strict value is finite (see fixLowestKeys),
            // and so is its key, so that adding infinity makes a cell left
            // out no candidate, and adding 0 leaves a candidate's key as it
            // is.
            takeInKey<drops>(lowest,
                             candidateKey(readings.strict, *column) + candidateOffset[leftOut]);
        }
    }
    if constexpr (drops > 0)
        work.lowest[run.dropping] = lowest;
    work.studentWholes = studentWholes;
    category = {studentWholes + categoryOffset, possible};
    work.signs = signs;
    work.halfCount = size_t(half - work.halves.data());
}

template <bool blanksLeftOut>
void readCountedRun(const Run& run, const ScoreCell* cells, Column* columns, StudentWork& work)
{
    static_assert(maxQuickDrops == 4);
    switch (run.drops) {
    case 1:
        return readCountedRun<1, blanksLeftOut>(run, cells, columns, work);
    case 2:
        return readCountedRun<2, blanksLeftOut>(run, cells, columns, work);
    case 3:
        return readCountedRun<3, blanksLeftOut>(run, cells, columns, work);
    case 4:
        return readCountedRun<4, blanksLeftOut>(run, cells, columns, work);
    default:
        return readCountedRun<0, blanksLeftOut>(run, cells, columns, work);
    }
}

// Reads the cells of one run of assignments whose cells never count (in
// weighted mode, of no category): only the assignments' tallies.
void readTalliedRun(const Run& run, int blankMask, const ScoreCell* cells, Column* columns)
{
    for (size_t a = run.begin; a < run.end; ++a) {
        const ScoreCell::Readings cell = cells[a].readings();
        const int leftOut = int(cell.excused) | (int(cell.blank) & blankMask);
        columns[a].leftOut += leftOut;
        columns[a].leadingSum += cell.leading; // 0 for a cell left out (see readCountedRun)
    }
}

bool isCounted(const Plan& plan, const ScoreCell::Readings& cell)
{
    return !cell.excused && !(plan.blankMask != 0 && cell.blank);
}

// The lowest keys worked out again with every strict value as numberText
// writes it, where a step is not exact: a value that is not finite as 0.
void fixLowestKeys(const Plan& plan, const ScoreCell* cells, StudentWork& work)
{
    for (size_t d = 0; d < plan.dropping.size(); ++d) {
        const DroppingCategory& category = plan.dropping[d];
        if (!category.quick)
            continue;
        LowestKeys& lowest = work.lowest[d];
        lowest.fill(noCandidate);
        for (size_t slot = category.start; slot < category.end; ++slot) {
            const int a = plan.assignmentOf[slot];
            const ScoreCell::Readings cell = cells[a].readings();
            const Column& column = plan.columns[size_t(a)];
            if (!column.candidate || !isCounted(plan, cell))
                continue;
            const double shown = std::isfinite(cell.strict) ? cell.strict : 0;
            // The most places: the first ones are the same as with fewer.
            takeInKey<maxQuickDrops>(lowest, candidateKey(shown, column));
        }
    }
}

// What pickLowest returns when the floating point cannot tell the scores
// to drop from the rest.
constexpr int inDoubt = -1;

// Puts a few values in ascending order, each step without a turn on them
// (the order of two is as good as a coin's toss, which a guess would often
// get wrong).
template <size_t count> void sortFew(std::array<size_t, count>& values)
{
    for (size_t round = 0; round < count; ++round) {
        for (size_t i = round % 2; i + 1 < count; i += 2) {
            const size_t a = values[i];
            const size_t b = values[i + 1];
            const size_t swap = (a ^ b) & (size_t(0) - size_t(b < a));
            values[i] = a ^ swap;
            values[i + 1] = b ^ swap;
        }
    }
}

// The candidates of one category that go first, when the floating point
// tells them from the rest, written from `out` on in sheet order: the
// category's `drop` lowest, but never its last candidate, from its `drop` +
// 1 lowest keys. The candidates are as many as those keys below infinity,
// up to `drop` + 1. Unless the last one to drop and the first one to keep
// are close, the keys below the first one to keep are those dropped, and
// they tell their slots. Returns how many were written, or inDoubt when
// they are close.
template <int drop> int pickLowest(const LowestKeys& lowest, const int* assignmentOf, int* out)
{
    int dropped = drop;
    while (dropped > 0 && lowest[size_t(dropped)] == noCandidate)
        --dropped;
    if (dropped == 0)
        return 0;
    if (closeFractions(lowest[size_t(dropped) - 1], lowest[size_t(dropped)]))
        return inDoubt;
    // The slots follow the sheet order; those not dropped go last.
    std::array<size_t, drop> droppedSlots;
    for (size_t k = 0; k < size_t(drop); ++k)
        droppedSlots[k] =
            int(k) < dropped ? slotOfKey(lowest[k]) : std::numeric_limits<size_t>::max();
    sortFew(droppedSlots);
    for (size_t k = 0; k < size_t(dropped); ++k)
        out[k] = assignmentOf[droppedSlots[k]];
    return dropped;
}

int pickLowest(const LowestKeys& lowest, const int* assignmentOf, int drop, int* out)
{
    static_assert(maxQuickDrops == 4);
    switch (drop) {
    case 1:
        return pickLowest<1>(lowest, assignmentOf, out);
    case 2:
        return pickLowest<2>(lowest, assignmentOf, out);
    case 3:
        return pickLowest<3>(lowest, assignmentOf, out);
    case 4:
        return pickLowest<4>(lowest, assignmentOf, out);
    default:
        return inDoubt;
    }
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

// Category c's drops by comparing every candidate exactly: its
// `dropLowest` lowest, but never its last candidate.
void pickExactly(const Plan& plan, const ScoreCell* cells, size_t c, int dropLowest,
                 StudentWork& work)
{
    std::vector<Candidate>& candidates = work.exactCandidates;
    candidates.clear();
    for (size_t slot = plan.slotsStart[c]; slot < plan.slotsStart[c + 1]; ++slot) {
        const int a = plan.assignmentOf[slot];
        if (plan.columns[size_t(a)].candidate && isCounted(plan, cells[a].readings()))
            candidates.push_back(candidateAt(plan, cells, a));
    }
    const int drop = std::min(dropLowest, int(candidates.size()) - 1);
    if (drop <= 0)
        return;
    std::partial_sort(candidates.begin(), candidates.begin() + drop, candidates.end(), dropsBefore);
    for (int k = 0; k < drop; ++k)
        work.dropped[work.droppedCount++] = candidates[size_t(k)].assignment;
}

// Each category's drops into work.dropped, in ascending order: the lowest
// fractions, never the category's last candidate.
void findDrops(const Plan& plan, const ScoreCell* cells, StudentWork& work)
{
    work.droppedCount = 0;
    for (size_t d = 0; d < plan.dropping.size(); ++d) {
        const DroppingCategory& category = plan.dropping[d];
        // The floating point decides, unless the last score dropped and the
        // first one kept are close; then every candidate of the category
        // is compared exactly.
        const int picked =
            category.quick
                ? pickLowest(work.lowest[d], plan.assignmentOf.data() + category.start,
                             category.dropLowest, work.dropped.data() + work.droppedCount)
                : inDoubt;
        if (picked != inDoubt)
            work.droppedCount += size_t(picked);
        else
            pickExactly(plan, cells, category.category, category.dropLowest, work);
    }
    const std::span<int> dropped = droppedOnes(work);
    // Each category's drops are in sheet order; those of categories that
    // are not one after another in the sheet are put in order.
    if (!std::is_sorted(dropped.begin(), dropped.end()))
        std::sort(dropped.begin(), dropped.end());
}

// How many of the `count` columns, in sheet order, come before `column`. The
// range is halved until one column is left, which takes as many rounds
// whatever the columns are, and each round moves on or not by a mask in
// place of a turn.
size_t columnsBefore(const Column* const* columns, size_t count, const Column* column)
{
    if (count == 0)
        return 0;
    const Column* const* first = columns;
    while (count > 1) {
        const size_t half = count / 2;
        first += first[half] < column ? half : 0;
        count -= half;
    }
    return size_t(first - columns) + size_t(*first < column);
}

// The student's and each category's earned points, as FigureSteps::
// WholeTotal adds the counted cells that are not dropped, from the sums of
// the whole steps and the halves. A total after a half step is even, so a
// half step adds one exactly when the total before it is odd: when the sum
// of the whole steps up to it, less those of the drops before it, differs
// in parity from the ones the half steps before it added. A dropped cell's
// half adds nothing.
void addUpWholes(StudentWork& work, int& studentEarned)
{
    unsigned ups = 0; // the parities of what the half steps added (see studentBit)
    const Column* const* droppedColumns = work.droppedColumns.data();
    for (size_t j = 0; j < work.halfCount; ++j) {
        const HalfStep& half = work.halves[j];
        const size_t before = columnsBefore(droppedColumns, work.droppedCount, half.column);
        const unsigned counts = unsigned(droppedColumns[before] != half.column);
        const auto total = unsigned(half.column->total);
        const auto studentSum = unsigned(half.studentWholes);
        const unsigned categorySum = studentSum + unsigned(work.categoryOffsets[half.column->run]);
        const unsigned sums = ((studentSum & 1) << studentBit) | ((categorySum & 1) << total);
        const unsigned up = (sums ^ work.droppedParities[before] ^ ups) &
                            ((1u << studentBit) | (1u << total)) & (0u - counts);
        studentEarned += int(up >> studentBit);
        work.categories[total].wholes += int((up >> total) & 1);
        ups ^= up;
    }
}

// The student's points and each category's, the design's sums in sheet
// order over the counted cells that are not dropped.
void addUpPoints(const Plan& plan, const ScoreCell* cells, StudentWork& work,
                 StudentFigures& student, CategoryFigures* categoryFigures)
{
    const size_t categories = plan.policy.categories.size();
    const std::vector<Column>& columns = plan.columns;
    if (work.signs >= 0 &&
        qint64(work.studentWholes) + qint64(work.halfCount) <= FigureSteps::WholeTotal::largest &&
        plan.largestPossible <= FigureSteps::WholeTotal::largest) {
        // Every step is exact and no sum can leave 16 bits: the sums of the
        // whole steps and the halves give the design's sums.
        // The sums of the student's cells become the earned points and the
        // points possible in place: the drops leave them, then the halves
        // come in.
        std::array<WholeSums, GradingPolicy::maxCategories + 1>& sums = work.categories;
        int studentEarned = work.studentWholes;
        int studentPossible = 0;
        for (size_t t = 0; t <= categories; ++t)
            studentPossible += sums[t].possible;
        unsigned parities = 0;
        work.droppedParities[0] = 0;
        for (size_t k = 0; k < work.droppedCount; ++k) {
            const Column& column = columns[size_t(work.dropped[k])];
            const int whole = cells[work.dropped[k]].wholeStep().whole;
            studentEarned -= whole;
            studentPossible -= column.value;
            sums[column.total].wholes -= whole;
            sums[column.total].possible -= column.value;
            const auto parity = unsigned(whole & 1);
            parities ^= (parity << column.total) | (parity << studentBit);
            work.droppedColumns[k] = &column;
            work.droppedParities[k + 1] = parities;
        }
        work.droppedColumns[work.droppedCount] = columns.data() + columns.size();
        addUpWholes(work, studentEarned);
        student.pointsEarned = studentEarned;
        student.pointsPossible = studentPossible;
        for (size_t c = 0; c < categories; ++c) {
            categoryFigures[c].earned = sums[c].wholes;
            categoryFigures[c].possible = sums[c].possible;
        }
        return;
    }
    PointsTotal total;
    PointsTotal byCategory[GradingPolicy::maxCategories];
    const std::span<const int> dropped = droppedOnes(work);
    auto drop = dropped.begin();
    for (size_t a = 0; a < columns.size(); ++a) {
        if (drop != dropped.end() && size_t(*drop) == a) {
            ++drop;
            continue;
        }
        const ScoreCell::Readings cell = cells[a].readings();
        const Column& column = columns[a];
        if (!column.counts || !isCounted(plan, cell))
            continue;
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

// Whether any cell of the student counts, before drops: surely when a
// count of it is not 0, else when a cell is found that counts.
bool anyCounted(const Plan& plan, const ScoreCell* cells, const StudentWork& work)
{
    if (work.studentWholes != 0 || work.halfCount != 0 ||
        std::any_of(work.categories.begin(), work.categories.end(),
                    [](const WholeSums& sums) { return sums.possible != 0; }))
        return true;
    for (size_t a = 0; a < plan.columns.size(); ++a) {
        if (plan.columns[a].counts && isCounted(plan, cells[a].readings()))
            return true;
    }
    return false;
}

// Student s's counted cells, drops, points, category figures and
// percentage (its text and letter come later, see gradeStudent); the
// assignments' tallies take in the student's cells. Returns whether the
// student is graded.
bool workOutStudent(Plan& plan, const ScoreCell* cells, StudentWork& work, StudentFigures& student,
                    CategoryFigures* categoryFigures)
{
    const size_t categories = plan.policy.categories.size();

    work.studentWholes = 0;
    work.categories.fill(WholeSums());
    work.signs = 0;
    work.halfCount = 0;
    for (LowestKeys& lowest : work.lowest)
        lowest.fill(noCandidate);
    for (const Run& run : plan.runs) {
        if (!run.counts)
            readTalliedRun(run, plan.blankMask, cells, plan.columns.data());
        else if (plan.blankMask != 0)
            readCountedRun<true>(run, cells, plan.columns.data(), work);
        else
            readCountedRun<false>(run, cells, plan.columns.data(), work);
    }
    const bool blanksNotGraded = plan.blankMask != 0;
    // Before the sums are taken over by the drops.
    bool graded = !blanksNotGraded || anyCounted(plan, cells, work);
    if (work.signs < 0)
        fixLowestKeys(plan, cells, work);
    findDrops(plan, cells, work);
    addUpPoints(plan, cells, work, student, categoryFigures);
    for (size_t c = 0; c < categories; ++c) {
        CategoryFigures& figures = categoryFigures[c];
        figures.perMille =
            figures.possible == 0
                ? std::nullopt
                : std::optional(FigureSteps::perMilleOf(figures.earned, figures.possible));
    }

    if (!plan.weighted) {
        student.perMille = FigureSteps::pointsPerMille(student);
    } else if (const std::optional<int> perMille =
                   weightedPerMille(plan.policy.categories, categoryFigures)) {
        student.perMille = *perMille;
    } else {
        // Nothing weighs: as the design gives a student with nothing to
        // count, unless blanks wait to be graded.
        student.perMille = 1000;
        graded = graded && !blanksNotGraded;
    }
    student.graded = graded;
    student.rank = 0;
    return graded;
}

// A student's percentage text and letter from its perMille, or none for a
// student not graded yet. This is a pass of its own after every student's
// perMille is known: the letter's tests turn on the perMille, which is the
// end of a long chain of work on the student's cells, and a wrong guess of
// them would also throw away the next student's cells the processor has
// begun to read.
void gradeStudent(const GradingScale& scale, double roundUpAmount, StudentFigures& student)
{
    if (student.graded) {
        FigureSteps::gradeFromPerMille(scale, roundUpAmount, student);
        return;
    }
    student.perMille = 0;
    student.percentage.clear();
    student.letterGrade.clear();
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
    Plan plan = planFor(policy, sheet, match.categoryOf);

    PolicyFigures& extra = figures.policy ? *figures.policy : figures.policy.emplace();
    extra.categories = policy.categories;
    extra.blanks = policy.blanks;
    extra.weighted = plan.weighted;
    extra.categoryOf = std::move(match.categoryOf);
    extra.unmatched = std::move(match.unmatched);
    extra.categoryFigures.resize(size_t(students) * categories);
    extra.dropped.clear();
    extra.droppedStart.assign(1, 0);

    // Every field of every student is written below.
    figures.students.resize(size_t(students));
    StudentWork work;
    work.halves.resize(assignments);
    work.categoryOffsets.resize(plan.runs.size());
    work.lowest.resize(plan.dropping.size());
    work.dropped.resize(plan.assignmentOf.size() + 1);
    work.droppedColumns.resize(work.dropped.size());
    work.droppedParities.resize(work.dropped.size());
    const double roundUpAmount = scale.roundUpAmount();
    int gradedCount = 0;
    for (int s = 0; s < students; ++s) {
        AskAhead::cells(sheet, s + FigureSteps::rowsAhead);
        const ScoreCell* cells = sheet.studentScores(s).data();
        gradedCount += workOutStudent(plan, cells, work, figures.students[size_t(s)],
                                      extra.categoryFigures.data() + size_t(s) * categories);
        // A student has few drops: added one by one, they cost less than a
        // copy of a range.
        for (const int a : droppedOnes(work))
            extra.dropped.push_back(a);
        extra.droppedStart.push_back(int(extra.dropped.size()));
    }

    for (StudentFigures& student : figures.students)
        gradeStudent(scale, roundUpAmount, student);

    figures.assignments.clear();
    figures.assignments.reserve(assignments);
    for (const Column& column : plan.columns)
        figures.assignments.push_back(FigureSteps::assignmentFigures(
            column.leadingSum, students - column.leftOut, qint16(column.value)));

    workOutClassOfGraded(scale, figures, gradedCount);
}

SheetFigures recalcSheetUnderPolicy(const GradeSheet& sheet, const GradingScale& scale,
                                    const GradingPolicy& policy)
{
    SheetFigures figures;
    recalcSheetUnderPolicy(sheet, scale, policy, figures);
    return figures;
}
