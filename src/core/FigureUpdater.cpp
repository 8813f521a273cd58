#include "FigureUpdater.h"

#include "FigureSteps.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A leading value is even when it is a whole number of 1/256ths below 2^20
// in size. At most 32767 such values, added in any order, have every partial
// sum below 2^35 and a whole number of 1/256ths, which a double holds
// exactly: each addition of the recalculation is then exact, and so is its
// sum. Scores, halves and quarters are even; 9.4 and 1e7 are not.
constexpr double evenSteps = 256;
constexpr double evenLimit = 1 << 20;

std::optional<qint64> evenValue(double leading)
{
    if (!(std::fabs(leading) < evenLimit))
        return std::nullopt;
    const double steps = leading * evenSteps; // exact: a power of two
    if (steps != std::floor(steps))
        return std::nullopt;
    return qint64(steps);
}

template <typename T> bool contains(const std::vector<T>& list, const T& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// An assignment's tally added up over its column, in student order as the
// whole recalculation adds it.
FigureSteps::AssignmentTally tallyAssignment(const GradeSheet& sheet, int a)
{
    FigureSteps::AssignmentTally tally;
    for (int s = 0; s < sheet.studentCount(); ++s)
        tally.add(sheet.studentScores(s)[a].readings());
    return tally;
}

} // namespace

bool FigureUpdater::update(const GradeSheet& sheet, const GradingScale& scale,
                           SheetFigures& figures, quint64 figuresStamp)
{
    const std::optional<GradeSheet::ChangedCells> cells = sheet.cellsChangedSince(figuresStamp);
    const size_t students = size_t(sheet.studentCount());
    if (!cells || figures.policy || figures.students.size() != students ||
        figures.assignments.size() != size_t(sheet.assignmentCount()) ||
        figures.sortedPercentages.size() != students)
        return false;
    if (cells->empty())
        return true;
    if (m_stamp != figuresStamp)
        takeFrom(figures, sheet.assignmentCount());

    std::vector<int> studentsDone;
    for (const GradeSheet::ChangedCell& cell : *cells) {
        const int s = cell.position.student;
        if (!contains(studentsDone, s)) {
            studentsDone.push_back(s);
            updateStudent(sheet, scale, figures, s);
        }
    }
    updateAssignments(sheet, figures, *cells);

    FigureSteps::ClassSums sums;
    sums.pointsEarned = double(m_pointsEarned); // whole numbers: the sum is exact
    sums.pointsPossible = double(m_pointsPossible);
    for (const int perMille : m_perMille)
        sums.percentages = FigureSteps::addPercentage(sums.percentages, perMille);
    FigureSteps::workOutClassAverages(scale, sums, figures);

    m_stamp = sheet.contentStamp();
    return true;
}

void FigureUpdater::takeFrom(const SheetFigures& figures, int assignments)
{
    m_columns.assign(size_t(assignments), ColumnSum());
    m_perMille.resize(figures.students.size());
    m_pointsEarned = 0;
    m_pointsPossible = 0;
    for (size_t s = 0; s < figures.students.size(); ++s) {
        const StudentFigures& student = figures.students[s];
        m_perMille[s] = student.perMille;
        m_pointsEarned += student.pointsEarned;
        m_pointsPossible += student.pointsPossible;
    }
}

void FigureUpdater::updateStudent(const GradeSheet& sheet, const GradingScale& scale,
                                  SheetFigures& figures, int s)
{
    StudentFigures& student = figures.students[size_t(s)];
    m_pointsEarned -= student.pointsEarned;
    m_pointsPossible -= student.pointsPossible;
    FigureSteps::addUpStudent(sheet.studentScores(s).data(), FigureSteps::pointValues(sheet),
                              student, [](size_t, const ScoreCell::Readings&) {});
    FigureSteps::gradeFromPoints(scale, scale.roundUpAmount(), student);
    m_pointsEarned += student.pointsEarned;
    m_pointsPossible += student.pointsPossible;
    const int before = m_perMille[size_t(s)];
    m_perMille[size_t(s)] = student.perMille;
    moveRank(figures, size_t(s), before);
}

void FigureUpdater::updateAssignments(const GradeSheet& sheet, SheetFigures& figures,
                                      const GradeSheet::ChangedCells& cells)
{
    const auto count = [](ColumnSum& sum, const ScoreCell& cell, int sign) {
        const ScoreCell::Readings readings = cell.readings();
        if (readings.excused) {
            sum.excused += sign;
        } else if (const std::optional<qint64> even = evenValue(readings.leading)) {
            sum.evenSum += sign * *even;
        } else {
            sum.unevenCells += sign;
        }
    };

    // A column not added up yet is added up as it is now, changes and all;
    // a column added up before takes each change away and adds it anew.
    std::vector<int> columns;
    std::vector<int> addedUp;
    for (const GradeSheet::ChangedCell& cell : cells) {
        const int a = cell.position.assignment;
        if (contains(columns, a))
            continue;
        columns.push_back(a);
        ColumnSum& sum = m_columns[size_t(a)];
        if (sum.known)
            continue;
        sum = ColumnSum{true, 0, 0, 0};
        for (int s = 0; s < sheet.studentCount(); ++s)
            count(sum, sheet.score(a, s), 1);
        addedUp.push_back(a);
    }
    for (const GradeSheet::ChangedCell& cell : cells) {
        const GradeSheet::CellPosition& at = cell.position;
        if (contains(addedUp, at.assignment))
            continue;
        ColumnSum& sum = m_columns[size_t(at.assignment)];
        count(sum, cell.before, -1);
        count(sum, sheet.score(at.assignment, at.student), 1);
    }

    const int students = sheet.studentCount();
    for (const int a : columns) {
        const ColumnSum& sum = m_columns[size_t(a)];
        // With an uneven value among them, the order of the additions counts:
        // the column is added up as the recalculation adds it.
        const FigureSteps::AssignmentTally tally =
            sum.unevenCells == 0
                ? FigureSteps::AssignmentTally{double(sum.evenSum) / evenSteps, sum.excused}
                : tallyAssignment(sheet, a);
        figures.assignments[size_t(a)] = FigureSteps::assignmentFigures(
            tally.leadingSum, students - tally.excused, sheet.assignmentValue(a));
    }
}

// Student s's percentage went from `before` (in tenths) to its present one:
// every rank that counts s among the higher percentages changes by one, the
// student's own rank is counted anew, and the student's entry moves to its
// place in the sorted percentages.
void FigureUpdater::moveRank(SheetFigures& figures, size_t s, int before)
{
    const int after = m_perMille[s];
    if (after == before)
        return;
    std::vector<StudentFigures>& students = figures.students;
    int higher = 0; // the other students above the new percentage
    for (size_t t = 0; t < m_perMille.size(); ++t) {
        if (t == s)
            continue;
        const int other = m_perMille[t];
        higher += other > after;
        if (const int change = int(after > other) - int(before > other))
            students[t].rank += change;
    }
    // The entries of one percentage are equal texts, so the student's entry
    // is the first one of the old percentage, and goes first among the new.
    const auto from = figures.sortedPercentages.begin() + (students[s].rank - 1);
    const auto to = figures.sortedPercentages.begin() + higher;
    if (to < from)
        std::rotate(to, from, from + 1);
    else
        std::rotate(from, from + 1, to + 1);
    *to = students[s].percentage;
    students[s].rank = higher + 1;
}
