#pragma once

#include "GradeSheet.h"
#include "GradingScale.h"
#include "Rounding.h"
#include "SheetFigures.h"

#include <limits>
#include <vector>

// The steps the figures are worked out in, shared by the whole recalculation
// (recalcSheet) and the update after a few cells changed
// (FigureUpdater), so that both do the very same arithmetic in the
// very same order and give the same figures down to the last bit.
namespace FigureSteps {

// An assignment's sum of leading values and count of excused cells, added
// in student order.
struct AssignmentTally
{
    double leadingSum = 0;
    int excused = 0;

    void add(const ScoreCell::Readings& cell)
    {
        if (cell.excused)
            ++excused; // an excused cell's leading value is 0
        else
            leadingSum += cell.leading;
    }
};

// The sheet's point values, in assignment order.
std::vector<int> pointValues(const GradeSheet& sheet);

inline bool fitsTotal(double value)
{
    return value >= std::numeric_limits<qint16>::min() &&
           value <= std::numeric_limits<qint16>::max();
}

// A student's points earned and possible from the student's cells, added in
// assignment order, each addition skipped when its result would not fit 16
// bits. `eachCell(a, readings)` sees every cell on the way, for the
// assignments' tallies.
template <typename EachCell>
inline void addUpStudent(const ScoreCell* cells, const std::vector<int>& values,
                         StudentFigures& student, EachCell&& eachCell)
{
    double earned = 0;
    int possible = 0;
    for (size_t a = 0; a < values.size(); ++a) {
        const ScoreCell::Readings cell = cells[a].readings();
        eachCell(a, cell);
        if (cell.excused)
            continue;
        if (cell.hasStrict) {
            const double sum = roundHalfEven(earned + cell.strict);
            if (fitsTotal(sum))
                earned = sum;
        }
        const int sum = possible + values[a];
        if (fitsTotal(sum))
            possible = sum;
    }
    student.pointsEarned = int(earned);
    student.pointsPossible = possible;
}

// The percentage, its text and the letter grade from the student's points.
void computeStudent(const GradingScale& scale, double roundUpAmount, StudentFigures& student);

// The average score and percentage of an assignment from its tally.
AssignmentFigures computeAssignment(const AssignmentTally& tally, int students, qint16 value);

// The students' points earned, points possible and percentages, added up in
// student order.
struct ClassSums
{
    double pointsEarned = 0;
    double pointsPossible = 0;
    double percentages = 0;
};

// A student's percentage (in tenths) added to the sum of those before.
inline double addPercentage(double sum, int perMille)
{
    return sum + perMille / 10.0;
}

ClassSums addUpStudents(const std::vector<StudentFigures>& students);

// The class average and its caption, the column averages and the class
// letter grade from the sums of the students' figures; for a class without
// students, none of them.
void computeClassFigures(const GradingScale& scale, const ClassSums& sums, SheetFigures& figures);

} // namespace FigureSteps
