#include "GradeCalculation.h"

#include "AskAhead.h"
#include "FigureSteps.h"

#include <algorithm>
#include <limits>

namespace {

// One pass over the cells, student by student, gives every student's points
// earned and possible (added in assignment order, each addition skipped when
// its result would not fit 16 bits) and the figures worked out from them, and
// every assignment's sum of leading values and count of excused cells (added
// in student order).
void addUpCells(const GradeSheet& sheet, const GradingScale& scale,
                std::vector<StudentFigures>& students,
                std::vector<FigureSteps::AssignmentTally>& tallies)
{
    const double roundUpAmount = scale.roundUpAmount();
    tallies.assign(size_t(sheet.assignmentCount()), FigureSteps::AssignmentTally());
    const std::vector<int> values = FigureSteps::pointValues(sheet);
    for (size_t s = 0; s < students.size(); ++s) {
        AskAhead::cells(sheet, int(s) + FigureSteps::rowsAhead);
        FigureSteps::addUpStudent(
            sheet.studentScores(int(s)).data(), values, students[s],
            [&tallies](size_t a, const ScoreCell::Readings& cell) { tallies[a].add(cell); });
        FigureSteps::gradeFromPoints(scale, roundUpAmount, students[s]);
    }
}

} // namespace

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
    figures.policy.reset();
    std::vector<FigureSteps::AssignmentTally> tallies;
    addUpCells(sheet, scale, figures.students, tallies);

    figures.assignments.clear();
    figures.assignments.reserve(sheet.assignmentCount());
    for (int a = 0; a < sheet.assignmentCount(); ++a) {
        const FigureSteps::AssignmentTally& tally = tallies[size_t(a)];
        figures.assignments.push_back(FigureSteps::assignmentFigures(
            tally.leadingSum, students - tally.excused, sheet.assignmentValue(a)));
    }

    FigureSteps::workOutClassFigures(scale, figures);
}

SheetFigures recalcSheet(const GradeSheet& sheet, const GradingScale& scale)
{
    SheetFigures figures;
    recalcSheet(sheet, scale, figures);
    return figures;
}
