// Feeds arbitrary bytes to the grading policy reader. A refusal must say
// why; every policy it accepts must pass its own rules and work out figures
// for sheets of every kind of cell and point value (drawn from the bytes),
// whose assignments carry the policy's names, without overflow or crash:
// each student's figures must hold together with the policy figures, and
// a weighted percentage must be what the categories' exact fractions give.
// What a save writes for an accepted policy must read back as the same.
#include "PolicyCalculation.h"
#include "PolicyFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>

namespace {

ScoreCell randomCell(std::mt19937& random)
{
    static const char* const texts[] = {"E",   "e",     "",      "  ", "4.9", " 7 ",
                                        "abc", "12abc", "1e400", "-0", "0.1"};
    static const double reals[] = {0.1,
                                   9.8,
                                   -2.5,
                                   2.5,
                                   1e300,
                                   -1e300,
                                   5e-324,
                                   std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN(),
                                   0.30000000000000004,
                                   32767.5};
    switch (random() % 5) {
    case 0:
        return ScoreCell();
    case 1:
        return ScoreCell::whole(qint16(random()));
    case 2:
        return ScoreCell::whole(qint16(random() % 21));
    case 3:
        return ScoreCell::real(random() % 2 ? reals[random() % std::size(reals)]
                                            : (random() % 4001) / 4.0);
    default:
        return ScoreCell::text(QString::fromLatin1(texts[random() % std::size(texts)]));
    }
}

qint16 randomValue(std::mt19937& random)
{
    static const qint16 values[] = {0, 1, 3, 10, 100, -5, 32767, -32768};
    return random() % 2 ? values[random() % std::size(values)] : qint16(random());
}

// A sheet whose assignments are named after the policy's entries (some of
// them twice, so that the k-th entry of a name finds its k-th assignment),
// with a few of other names.
GradeSheet sheetFor(const GradingPolicy& policy, std::mt19937& random)
{
    GradeSheet sheet;
    const int assignments = int(random() % 40);
    for (int a = 0; a < assignments; ++a) {
        const bool named = !policy.assignments.empty() && random() % 5 != 0;
        const QString name = named ? policy.assignments[random() % policy.assignments.size()].name
                                   : QStringLiteral("Other %1").arg(random() % 3);
        sheet.appendAssignment(name, randomValue(random));
    }
    const int students = int(random() % 12);
    for (int s = 0; s < students; ++s) {
        sheet.appendStudent(QStringLiteral("S"), QString());
        for (int a = 0; a < assignments; ++a)
            sheet.setScore(a, s, randomCell(random));
    }
    return sheet;
}

// The weighted percentage worked out again, in long doubles; none when no
// weight is left.
std::optional<long double> weightedPercentage(const PolicyFigures& policy, int s)
{
    long double sum = 0;
    long double weights = 0;
    const auto categories = policy.categoriesOf(s);
    for (size_t c = 0; c < categories.size(); ++c) {
        if (categories[c].possible <= 0)
            continue;
        const long double weight = policy.categories[c].weight.value_or(0);
        sum += weight * categories[c].earned / categories[c].possible;
        weights += weight;
    }
    if (weights == 0)
        return std::nullopt;
    return 1000 * sum / weights;
}

void check(const GradeSheet& sheet, const GradingPolicy& policy, const SheetFigures& figures)
{
    const int students = sheet.studentCount();
    if (int(figures.students.size()) != students ||
        int(figures.assignments.size()) != sheet.assignmentCount())
        std::abort();
    if (!policy.changesFigures()) {
        if (figures.policy)
            std::abort();
        return;
    }
    const PolicyFigures& extra = *figures.policy;
    int graded = 0;
    for (int s = 0; s < students; ++s) {
        const StudentFigures& student = figures.students[size_t(s)];
        graded += student.graded;
        if (!student.graded && policy.blanks != BlankCells::NotGraded)
            std::abort();
        if (std::abs(student.pointsEarned) > 32768 || std::abs(student.pointsPossible) > 32768)
            std::abort();
        for (const CategoryFigures& category : extra.categoriesOf(s)) {
            if (category.perMille.has_value() != (category.possible != 0))
                std::abort();
        }
        const auto dropped = extra.droppedOf(s);
        for (size_t k = 0; k < dropped.size(); ++k) {
            const int a = dropped[k];
            const int c = extra.categoryOf[size_t(a)];
            if ((k > 0 && dropped[k - 1] >= a) || c < 0 ||
                policy.categories[size_t(c)].dropLowest == 0 || sheet.assignmentValue(a) <= 0 ||
                sheet.score(a, s).isExcused())
                std::abort();
        }
        if (extra.weighted && student.graded && student.perMille != 1000) {
            const std::optional<long double> exact = weightedPercentage(extra, s);
            if (!exact || std::fabs(double(std::floor(*exact)) - student.perMille) > 1)
                std::abort();
        }
    }
    if (int(figures.sortedPercentages.size()) != graded ||
        figures.classAverage.has_value() != (graded != 0))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const std::optional<GradingPolicy> policy = decodePolicy(bytes, &error);
    if (!policy) {
        if (error.isEmpty())
            std::abort(); // a refusal always says why
        return 0;
    }
    if (!policy->refusal().isEmpty())
        std::abort();
    // What Save writes for it reads back as the same policy.
    if (decodePolicy(encodePolicy(*policy), &error) != policy)
        std::abort();

    std::seed_seq seed(bytes.begin(), bytes.end());
    std::mt19937 random(seed);
    for (int round = 0; round < 4; ++round) {
        const GradeSheet sheet = sheetFor(*policy, random);
        SheetFigures figures = recalcSheetUnderPolicy(sheet, GradingScale(), *policy);
        check(sheet, *policy, figures);
        // Worked out again over the figures just made, as the window does.
        recalcSheetUnderPolicy(sheet, GradingScale(), *policy, figures);
        check(sheet, *policy, figures);
    }
    return 0;
}
