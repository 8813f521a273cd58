#include "FigureSteps.h"

#include "GradeCalculation.h"
#include "NumberText.h"

#include <array>
#include <cmath>
#include <vector>

namespace FigureSteps {

namespace {

// The number text of a percentage given in tenths. Each text from 0 to 100
// is made the first time it is needed and then shared, so a recalculation
// allocates no text for the percentages it met before, and a class of forty
// makes forty texts, not a thousand. One table for each thread that
// recalculates.
QString percentageText(int perMille)
{
    if (perMille < 0 || perMille > 1000)
        return numberText(perMille / 10.0);
    thread_local std::array<QString, 1001> common;
    QString& text = common[size_t(perMille)];
    if (text.isNull())
        text = numberText(perMille / 10.0);
    return text;
}

} // namespace

std::vector<int> pointValues(const GradeSheet& sheet)
{
    std::vector<int> values(size_t(sheet.assignmentCount()));
    for (size_t a = 0; a < values.size(); ++a)
        values[a] = sheet.assignmentValue(int(a));
    return values;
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

int pointsPerMille(const StudentFigures& student)
{
    return student.pointsPossible == 0 ? 1000
                                       : perMilleOf(student.pointsEarned, student.pointsPossible);
}

void gradeFromPoints(const GradingScale& scale, double roundUpAmount, StudentFigures& student)
{
    student.perMille = pointsPerMille(student);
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

ClassSums addUpStudents(const std::vector<StudentFigures>& students)
{
    ClassSums sums;
    for (const auto& student : students) {
        sums.pointsEarned += student.pointsEarned;
        sums.pointsPossible += student.pointsPossible;
        sums.percentages = addPercentage(sums.percentages, student.perMille);
    }
    return sums;
}

void workOutClassAverages(const GradingScale& scale, const ClassSums& sums, SheetFigures& figures)
{
    if (figures.students.empty()) {
        // An empty class has no average: nothing of an earlier class stays.
        figures.classAverage.reset();
        figures.classAverageCaption = SheetFigures().classAverageCaption;
        figures.classLetterGrade.clear();
        figures.columnAverages = {};
        return;
    }
    const auto count = double(figures.students.size());
    const double average = roundHalfEven(sums.percentages / count * 10) / 10;
    figures.classAverage = average;
    figures.classAverageCaption =
        QStringLiteral("Class Average: ") + numberText(average) + QStringLiteral("%");
    figures.columnAverages = {int(roundHalfUp(sums.pointsEarned / count)),
                              int(roundHalfUp(sums.pointsPossible / count)),
                              int(roundHalfUp(sums.percentages / count))};
    figures.classLetterGrade = scale.letterFor(*figures.columnAverages[2]);
}

void workOutClassFigures(const GradingScale& scale, SheetFigures& figures)
{
    workOutClassAverages(scale, addUpStudents(figures.students), figures);
    rankStudents(figures);
}

} // namespace FigureSteps
