#include "FigureUpdate.h"

#include "FigureSteps.h"
#include "GradeCalculation.h"

#include <algorithm>

namespace {

// An assignment's tally added up again over its column, in student order as
// the whole recalculation adds it.
FigureSteps::AssignmentTally tallyAssignment(const GradeSheet& sheet, int a)
{
    FigureSteps::AssignmentTally tally;
    for (int s = 0; s < sheet.studentCount(); ++s)
        tally.add(sheet.studentScores(s)[a].readings());
    return tally;
}

// Student s's percentage went from `before` (in tenths) to its present one:
// every rank that counts s among the higher percentages changes by one, the
// student's own rank is counted anew, and the student's entry moves to its
// place in the sorted percentages.
void moveRank(SheetFigures& figures, size_t s, int before)
{
    std::vector<StudentFigures>& students = figures.students;
    const int after = students[s].perMille;
    if (after == before)
        return;
    int higher = 0; // the other students above the new percentage
    for (size_t t = 0; t < students.size(); ++t) {
        if (t == s)
            continue;
        StudentFigures& other = students[t];
        higher += other.perMille > after;
        other.rank += int(after > other.perMille) - int(before > other.perMille);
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

} // namespace

void updateFiguresForCells(const GradeSheet& sheet, const GradingScale& scale,
                           SheetFigures& figures, const GradeSheet::ChangedCells& cells)
{
    const size_t studentCount = size_t(sheet.studentCount());
    if (figures.students.size() != studentCount ||
        figures.assignments.size() != size_t(sheet.assignmentCount()) ||
        figures.sortedPercentages.size() != studentCount) {
        recalcSheet(sheet, scale, figures);
        return;
    }
    if (cells.empty())
        return;

    const std::vector<int> values = FigureSteps::pointValues(sheet);
    const double roundUpAmount = scale.roundUpAmount();
    std::vector<int> studentsDone;
    std::vector<int> assignmentsDone;
    for (const GradeSheet::CellPosition& cell : cells) {
        const int s = cell.student;
        if (std::find(studentsDone.begin(), studentsDone.end(), s) == studentsDone.end()) {
            studentsDone.push_back(s);
            StudentFigures& student = figures.students[size_t(s)];
            const int before = student.perMille;
            FigureSteps::addUpStudent(sheet.studentScores(s).data(), values, student,
                                      [](size_t, const ScoreCell::Readings&) {});
            FigureSteps::computeStudent(scale, roundUpAmount, student);
            moveRank(figures, size_t(s), before);
        }
        const int a = cell.assignment;
        if (std::find(assignmentsDone.begin(), assignmentsDone.end(), a) == assignmentsDone.end()) {
            assignmentsDone.push_back(a);
            figures.assignments[size_t(a)] = FigureSteps::computeAssignment(
                tallyAssignment(sheet, a), sheet.studentCount(), sheet.assignmentValue(a));
        }
    }
    FigureSteps::computeClassFigures(scale, figures);
}
