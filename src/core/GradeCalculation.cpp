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

// Points earned and possible of every student, each addition skipped when
// its result would not fit 16 bits. The cells are visited in the order they
// are held, assignment by assignment; each student's additions still come in
// assignment order.
void addUpStudents(const GradeSheet& sheet, std::vector<StudentFigures>& students)
{
    const int count = sheet.studentCount();
    std::vector<double> earned(size_t(count), 0);
    for (int a = 0; a < sheet.assignmentCount(); ++a) {
        const std::vector<ScoreCell>& cells = sheet.assignmentScores(a);
        const int value = sheet.assignmentValue(a);
        for (int s = 0; s < count; ++s) {
            const ScoreCell& cell = cells[size_t(s)];
            if (cell.isExcused())
                continue;
            if (const auto score = cell.strictValue()) {
                const double sum = roundHalfEven(earned[size_t(s)] + *score);
                if (fitsTotal(sum))
                    earned[size_t(s)] = sum;
            }
            const int sum = students[size_t(s)].pointsPossible + value;
            if (fitsTotal(sum))
                students[size_t(s)].pointsPossible = sum;
        }
    }
    for (int s = 0; s < count; ++s)
        students[size_t(s)].pointsEarned = int(earned[size_t(s)]);
}

void computeStudent(const GradingScale& scale, StudentFigures& student)
{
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
    figures.students.assign(size_t(students), StudentFigures());
    addUpStudents(sheet, figures.students);
    for (StudentFigures& student : figures.students)
        computeStudent(scale, student);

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
