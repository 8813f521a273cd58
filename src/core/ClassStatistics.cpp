/*
 * Computes the statistics of a class from its sheet and the figures already worked out for it.
 * Class and category percentages come from the figures, assignment scores from the sheet's cells,
 * so the two have to belong together. Each part collects the values that count into a list and
 * hands it to spreadOf, which gives nothing for an empty list.
 */
#include "ClassStatistics.h"

#include <algorithm>
#include <cmath>

namespace {

// The value at fraction `at` (0 to 1) of the way along sorted values, taken
// between the two neighbours by their distance.
double valueAt(const std::vector<double>& sorted, double at)
{
    // For 10, 20, 30, 40 and at = 0.25 the position is 0.75, which gives 10 + 0.75 * 10 = 17.5.
    // The list must not be empty, as size() - 1 would wrap round; spreadOf sees to that.
    const double position = at * double(sorted.size() - 1);
    const auto below = size_t(std::floor(position));
    const double fraction = position - double(below);
    // The last value has no neighbour above it to read.
    if (fraction == 0 || below + 1 >= sorted.size())
        return sorted[below];
    return sorted[below] + fraction * (sorted[below + 1] - sorted[below]);
}

AssignmentStatistics assignmentStatistics(const GradeSheet& sheet, int a, bool blanksNotGraded)
{
    AssignmentStatistics result;
    result.number = a + 1;
    result.name = sheet.assignmentName(a);
    result.value = sheet.assignmentValue(a);
    std::vector<double> values;
    for (int s = 0; s < sheet.studentCount(); ++s) {
        const ScoreCell& cell = sheet.score(a, s);
        if (cell.isExcused()) {
            ++result.excused;
            continue;
        }
        // Under this policy a blank is noted as empty but left out of the scores. Otherwise an
        // empty cell goes on below and is in both empty and counted.
        if (blanksNotGraded && cell.isBlank()) {
            ++result.empty;
            continue;
        }
        ++result.counted;
        if (cell.isEmpty())
            ++result.empty;
        const double value = cell.leadingValue();
        if (value == 0)
            ++result.zeros;
        values.push_back(value);
    }
    result.scores = spreadOf(std::move(values));
    // An assignment worth 0 points has no percentage to give. A mean of 17 out of 20 gives 85.
    if (result.scores && result.value != 0)
        result.meanPercent = result.scores->mean / result.value * 100;
    return result;
}

CategoryStatistics categoryStatistics(const PolicyFigures& policy, size_t c, size_t students)
{
    CategoryStatistics result;
    result.name = policy.categories[c].name;
    result.weight = policy.categories[c].weight;
    std::vector<double> percentages;
    for (size_t s = 0; s < students; ++s) {
        const CategoryFigures& figures = policy.categoriesOf(int(s))[c];
        // A student for whom nothing was possible in the category has no percentage and is left
        // out; perMille is read only past this test.
        if (figures.possible != 0)
            percentages.push_back(*figures.perMille / 10.0);
    }
    // Taken before the list is moved away on the next line.
    result.students = int(percentages.size());
    result.percentages = spreadOf(std::move(percentages));
    return result;
}

} // namespace

std::optional<Spread> spreadOf(std::vector<double> values)
{
    if (values.empty())
        return std::nullopt;
    const auto count = double(values.size());
    double sum = 0;
    for (double value : values)
        sum += value;
    Spread spread;
    spread.mean = sum / count;
    double squares = 0;
    for (double value : values)
        squares += (value - spread.mean) * (value - spread.mean);
    // Divides by the count, not by one less: the class is the whole group, not a sample. For 2, 4,
    // 4, 4, 5, 5, 7, 9 the mean is 5 and the deviation 2.
    spread.sd = std::sqrt(squares / count);

    // The least, the greatest, the median and the quartiles are all read by position and need this
    // order.
    std::sort(values.begin(), values.end());
    spread.least = values.front();
    spread.greatest = values.back();
    const size_t middle = values.size() / 2;
    spread.median =
        values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    spread.lowerQuartile = valueAt(values, 0.25);
    spread.upperQuartile = valueAt(values, 0.75);
    return spread;
}

std::optional<std::array<double, 5>> AssignmentStatistics::boxPoints() const
{
    if (!scores)
        return std::nullopt;
    // Scores out of 20 are multiplied by 5 to become percentages; an assignment worth 0 stays in
    // points.
    const double scale = value != 0 ? 100.0 / value : 1.0;
    std::array<double, 5> points{scores->least * scale, scores->lowerQuartile * scale,
                                 scores->median * scale, scores->upperQuartile * scale,
                                 scores->greatest * scale};
    std::sort(points.begin(), points.end()); // a negative point value turns them round
    return points;
}

QString ClassStatistics::letterName(int index)
{
    return QString(QLatin1Char(char('A' + index)));
}

int ClassStatistics::binOf(int perMille)
{
    // 853 falls into bin 8. Negative values go to the first bin and values past the end to the
    // last, so the result is a valid index.
    return std::clamp(perMille / 100, 0, binCount - 1);
}

SheetStatistics computeStatistics(const GradeSheet& sheet, const SheetFigures& figures)
{
    SheetStatistics result;
    ClassStatistics& figuresOfClass = result.classFigures;
    std::vector<double> percentages;
    for (const StudentFigures& student : figures.students) {
        // Students without a grade are in neither the count, the histogram nor the letters.
        if (!student.graded)
            continue;
        percentages.push_back(student.perMille / 10.0);
        ++figuresOfClass.histogram[size_t(ClassStatistics::binOf(student.perMille))];
        const QString& letter = student.letterGrade;
        // A grade that is not a single letter from A to F is left out here but still counts in the
        // percentages, so the letters can add up to fewer than the students.
        if (letter.size() == 1 && letter[0] >= QLatin1Char('A') && letter[0] <= QLatin1Char('F'))
            ++figuresOfClass.letters[size_t(letter[0].unicode() - u'A')];
    }
    figuresOfClass.students = int(percentages.size());
    figuresOfClass.percentages = spreadOf(std::move(percentages));

    const PolicyFigures* policy = figures.policy ? &*figures.policy : nullptr;
    const bool blanksNotGraded = policy && policy->blanks == BlankCells::NotGraded;
    for (int a = 0; a < sheet.assignmentCount(); ++a)
        result.assignments.push_back(assignmentStatistics(sheet, a, blanksNotGraded));
    if (policy) {
        // Set even when the policy has no categories, which keeps that case apart from having no
        // policy.
        result.categories.emplace();
        for (size_t c = 0; c < policy->categories.size(); ++c)
            result.categories->push_back(categoryStatistics(*policy, c, figures.students.size()));
    }
    return result;
}
