#include "FigureSteps.h"

#include "GradeCalculation.h"
#include "NumberText.h"

#include <cmath>
#include <vector>

namespace FigureSteps {

namespace {

// The number text of a percentage given in tenths. The texts from 0 to 100
// are made once and shared, so a recalculation allocates no text for them.
QString percentageText(int perMille)
{
    static const std::vector<QString> common = [] {
        std::vector<QString> texts;
        for (int p = 0; p <= 1000; ++p)
            texts.push_back(numberText(p / 10.0));
        return texts;
    }();
    if (perMille >= 0 && perMille <= 1000)
        return common[size_t(perMille)];
    return numberText(perMille / 10.0);
}

double percentageOf(const StudentFigures& student)
{
    return student.perMille / 10.0;
}

void computeClassAverage(SheetFigures& figures)
{
    const auto count = double(figures.students.size());
    double sum = 0;
    for (const auto& student : figures.students)
        sum += percentageOf(student);
    const double average = roundHalfEven(sum / count * 10) / 10;
    figures.classAverage = average;
    figures.classAverageCaption =
        QStringLiteral("Class Average: ") + numberText(average) + QStringLiteral("%");
}

void computeColumnAverages(SheetFigures& figures)
{
    const auto count = double(figures.students.size());
    if (figures.students.empty()) {
        figures.columnAverages = {};
        return;
    }
    double earned = 0;
    double possible = 0;
    double percentages = 0;
    for (const auto& student : figures.students) {
        earned += student.pointsEarned;
        possible += student.pointsPossible;
        percentages += percentageOf(student);
    }
    figures.columnAverages = {int(roundHalfUp(earned / count)), int(roundHalfUp(possible / count)),
                              int(roundHalfUp(percentages / count))};
}

} // namespace

void askAheadForCells(const GradeSheet& sheet, size_t s)
{
    if (s >= size_t(sheet.studentCount()))
        return;
    const QList<ScoreCell>& cells = sheet.studentScores(int(s));
    const auto* bytes = reinterpret_cast<const char*>(cells.data());
    constexpr size_t cacheLine = 64;
    for (size_t offset = 0; offset < size_t(cells.size()) * sizeof(ScoreCell); offset += cacheLine)
        __builtin_prefetch(bytes + offset);
}

int perMilleOf(int earned, int possible)
{
    // Whole numbers, so the division rounded down is exact; points fit 16
    // bits, so a thousand times them fits 32.
    const int scaled = 1000 * earned;
    int quotient = scaled / possible;
    if ((scaled % possible != 0) && ((scaled < 0) != (possible < 0)))
        --quotient;
    return quotient;
}

void gradeFromPerMille(const GradingScale& scale, double roundUpAmount, StudentFigures& student)
{
    student.graded = true;
    student.percentage = percentageText(student.perMille);
    student.letterGrade = scale.letterFor(student.perMille / 10.0, roundUpAmount);
}

void gradeFromPoints(const GradingScale& scale, double roundUpAmount, StudentFigures& student)
{
    student.perMille = student.pointsPossible == 0
                           ? 1000
                           : perMilleOf(student.pointsEarned, student.pointsPossible);
    gradeFromPerMille(scale, roundUpAmount, student);
}

AssignmentFigures assignmentFigures(double leadingSum, int counted, qint16 value)
{
    AssignmentFigures result;
    if (counted == 0) {
        result.average = leadingSum;
        return result;
    }
    result.average = roundHalfUp(leadingSum / counted);
    if (value != 0)
        result.percent = std::floor(roundHalfEven(result.average * 1000 / value) / 10);
    return result;
}

void workOutClassFigures(const GradingScale& scale, SheetFigures& figures)
{
    // An empty class has no average: nothing of an earlier class stays.
    if (!figures.students.empty()) {
        computeClassAverage(figures);
    } else {
        figures.classAverage.reset();
        figures.classAverageCaption = SheetFigures().classAverageCaption;
        figures.classLetterGrade.clear();
    }
    computeColumnAverages(figures);
    figures.sortedPercentages.clear();
    if (!figures.students.empty()) {
        figures.classLetterGrade = scale.letterFor(*figures.columnAverages[2]);
        rankStudents(figures);
    }
}

} // namespace FigureSteps
