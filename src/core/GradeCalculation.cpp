#include "GradeCalculation.h"

#include "AskAhead.h"
#include "FigureSteps.h"
#include "NumberText.h"
#include "Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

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

// The cells of the student this many rows ahead are asked for early.
constexpr int rowsAhead = 4;

// One pass over the cells, student by student, gives every student's figures
// and every assignment's sum of leading values and count of excused cells
// (added in student order).
void addUpCells(const GradeSheet& sheet, const GradingScale& scale,
                std::vector<StudentFigures>& students,
                std::vector<FigureSteps::AssignmentTally>& tallies)
{
    const double roundUpAmount = scale.roundUpAmount();
    const size_t assignments = size_t(sheet.assignmentCount());
    tallies.assign(assignments, FigureSteps::AssignmentTally());
    const std::vector<int> values = FigureSteps::pointValues(sheet);
    for (size_t s = 0; s < students.size(); ++s) {
        AskAhead::cells(sheet, int(s) + rowsAhead);
        FigureSteps::addUpStudent(
            sheet.studentScores(int(s)).data(), values, students[s],
            [&tallies](size_t a, const ScoreCell::Readings& cell) { tallies[a].add(cell); });
        FigureSteps::computeStudent(scale, roundUpAmount, students[s]);
    }
}

} // namespace

namespace FigureSteps {

std::vector<int> pointValues(const GradeSheet& sheet)
{
    std::vector<int> values(size_t(sheet.assignmentCount()));
    for (size_t a = 0; a < values.size(); ++a)
        values[a] = sheet.assignmentValue(int(a));
    return values;
}

void computeStudent(const GradingScale& scale, double roundUpAmount, StudentFigures& student)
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
    student.percentage = percentageText(student.perMille);
    student.letterGrade = scale.letterFor(percentage, roundUpAmount);
}

AssignmentFigures computeAssignment(const AssignmentTally& tally, int students, qint16 value)
{
    AssignmentFigures result;
    const int counted = students - tally.excused;
    if (counted == 0) {
        result.average = tally.leadingSum;
        return result;
    }
    result.average = roundHalfUp(tally.leadingSum / counted);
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

void computeClassFigures(const GradingScale& scale, const ClassSums& sums, SheetFigures& figures)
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

} // namespace FigureSteps

namespace {

// Competition ranking: equal percentages share the best position of their
// group, and the next group's rank counts every student above it. Highest
// percentage first and, among equal ones, the earlier student first.

// For percentages that span few values (as a class's do): one count per
// value, in time linear in the students.
void rankByCounting(SheetFigures& figures, int lowest, int highest)
{
    const size_t values = size_t(qint64(highest) - lowest + 1);
    // above[v]: the students with a percentage higher than lowest + v.
    std::vector<int> above(values, 0);
    for (const StudentFigures& student : figures.students)
        ++above[size_t(student.perMille - lowest)];
    int higher = 0;
    for (size_t v = values; v-- > 0;) {
        const int count = above[v];
        above[v] = higher;
        higher += count;
    }
    std::vector<int> next = above; // the next free place of each value's group
    figures.sortedPercentages.resize(figures.students.size());
    for (StudentFigures& student : figures.students) {
        const size_t v = size_t(student.perMille - lowest);
        student.rank = above[v] + 1;
        figures.sortedPercentages[size_t(next[v]++)] = student.percentage;
    }
}

// For any percentages: one key per student, sorted as plain numbers.
void rankBySorting(SheetFigures& figures)
{
    const size_t count = figures.students.size();
    std::vector<quint64> keys(count);
    for (size_t s = 0; s < count; ++s) {
        const auto descending =
            quint32(std::numeric_limits<qint32>::max() - qint64(figures.students[s].perMille));
        keys[s] = (quint64(descending) << 32) | quint64(s);
    }
    std::sort(keys.begin(), keys.end());

    figures.sortedPercentages.reserve(count);
    int rank = 0;
    for (size_t position = 0; position < count; ++position) {
        StudentFigures& student = figures.students[size_t(keys[position] & 0xffffffffu)];
        figures.sortedPercentages.push_back(student.percentage);
        if (position == 0 || (keys[position] >> 32) != (keys[position - 1] >> 32))
            rank = int(position) + 1;
        student.rank = rank;
    }
}

} // namespace

void rankStudents(SheetFigures& figures)
{
    figures.sortedPercentages.clear();
    if (figures.students.empty())
        return;
    const auto [lowest, highest] = std::minmax_element(
        figures.students.begin(), figures.students.end(),
        [](const StudentFigures& a, const StudentFigures& b) { return a.perMille < b.perMille; });
    // Counting pays while the values are not many more than the students.
    const qint64 values = qint64(highest->perMille) - lowest->perMille + 1;
    if (values <= qint64(figures.students.size()) + 4096)
        rankByCounting(figures, lowest->perMille, highest->perMille);
    else
        rankBySorting(figures);
}

void recalcSheet(const GradeSheet& sheet, const GradingScale& scale, SheetFigures& figures)
{
    const int students = sheet.studentCount();
    // Every field of every student is written below, so the entries of the
    // last recalculation are reused as they are.
    figures.students.resize(size_t(students));
    std::vector<FigureSteps::AssignmentTally> tallies;
    addUpCells(sheet, scale, figures.students, tallies);

    figures.assignments.clear();
    figures.assignments.reserve(sheet.assignmentCount());
    for (int a = 0; a < sheet.assignmentCount(); ++a)
        figures.assignments.push_back(
            FigureSteps::computeAssignment(tallies[size_t(a)], students, sheet.assignmentValue(a)));

    FigureSteps::computeClassFigures(scale, FigureSteps::addUpStudents(figures.students), figures);
    rankStudents(figures);
}

SheetFigures recalcSheet(const GradeSheet& sheet, const GradingScale& scale)
{
    SheetFigures figures;
    recalcSheet(sheet, scale, figures);
    return figures;
}
