#include "GradeCalculation.h"

#include "NumberText.h"
#include "Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr int maxTotal = std::numeric_limits<qint16>::max();
constexpr int minTotal = std::numeric_limits<qint16>::min();

bool fitsTotal(double value)
{
    return value >= minTotal && value <= maxTotal;
}

// Points earned and possible of student s, each addition skipped when its
// result would not fit 16 bits.
void addUpStudent(const GradeSheet& sheet, int s, StudentFigures& student)
{
    double earned = 0;
    int possible = 0;
    for (int a = 0; a < sheet.assignmentCount(); ++a) {
        const ScoreCell& cell = sheet.score(a, s);
        if (cell.isExcused())
            continue;
        if (const auto value = cell.strictValue()) {
            const double sum = roundHalfEven(earned + *value);
            if (fitsTotal(sum))
                earned = sum;
        }
        const int sum = possible + sheet.assignmentValue(a);
        if (fitsTotal(sum))
            possible = sum;
    }
    student.pointsEarned = int(earned);
    student.pointsPossible = possible;
}

void computeStudent(const GradeSheet& sheet, const GradingScale& scale, int s,
                    StudentFigures& student)
{
    student = StudentFigures();
    addUpStudent(sheet, s, student);
    if (student.pointsPossible == 0) {
        student.perMille = 1000;
    } else {
        // Whole numbers, so the division rounded down is exact.
        const long long scaled = 1000LL * student.pointsEarned;
        long long quotient = scaled / student.pointsPossible;
        if ((scaled % student.pointsPossible != 0) &&
            ((scaled < 0) != (student.pointsPossible < 0)))
            --quotient;
        student.perMille = int(quotient);
    }
    const double percentage = student.perMille / 10.0;
    student.percentage = numberText(percentage);
    student.letterGrade = scale.letterFor(percentage);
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

AssignmentFigures computeAssignment(const GradeSheet& sheet, int a)
{
    AssignmentFigures result;
    double sum = 0;
    int excused = 0;
    for (const ScoreCell& cell : sheet.assignmentScores(a)) {
        sum += cell.leadingValue();
        if (cell.isExcused())
            ++excused;
    }
    const int counted = sheet.studentCount() - excused;
    if (counted == 0) {
        result.average = sum;
        return result;
    }
    result.average = roundHalfUp(sum / counted);
    const qint16 value = sheet.assignmentValue(a);
    if (value != 0)
        result.percent = std::floor(roundHalfEven(result.average * 1000 / value) / 10);
    return result;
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

void rankStudents(SheetFigures& figures)
{
    const int count = int(figures.students.size());
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return figures.students[a].perMille > figures.students[b].perMille;
    });

    figures.sortedPercentages.clear();
    figures.sortedPercentages.reserve(count);
    // Competition ranking: equal percentages share the best position of
    // their group, and the next group's rank counts every student above it.
    for (int position = 0; position < count; ++position) {
        StudentFigures& student = figures.students[order[position]];
        figures.sortedPercentages.push_back(student.percentage);
        const bool tied =
            position > 0 && figures.students[order[position - 1]].perMille == student.perMille;
        student.rank = tied ? figures.students[order[position - 1]].rank : position + 1;
    }
}

void recalcSheet(const GradeSheet& sheet, const GradingScale& scale, SheetFigures& figures)
{
    const int students = sheet.studentCount();
    figures.students.resize(students);
    for (int s = 0; s < students; ++s)
        computeStudent(sheet, scale, s, figures.students[s]);

    if (students != 0)
        computeClassAverage(figures);

    figures.assignments.clear();
    figures.assignments.reserve(sheet.assignmentCount());
    for (int a = 0; a < sheet.assignmentCount(); ++a)
        figures.assignments.push_back(computeAssignment(sheet, a));

    computeColumnAverages(figures);

    figures.sortedPercentages.clear();
    if (students != 0) {
        figures.classLetterGrade = scale.letterFor(*figures.columnAverages[2]);
        rankStudents(figures);
    }
}

SheetFigures recalcSheet(const GradeSheet& sheet, const GradingScale& scale)
{
    SheetFigures figures;
    recalcSheet(sheet, scale, figures);
    return figures;
}
