#pragma once

#include "GradeSheet.h"
#include "GradingScale.h"
#include "Rounding.h"
#include "ScoreCell.h"
#include "SheetFigures.h"

#include <QString>

#include <limits>
#include <vector>

// The steps of the recalculation that the designed figures, the figures under
// a grading policy and the update after a few cells changed (FigureUpdater)
// share, so that each rule is written once, and the update does the very
// same arithmetic in the very same order as the whole recalculation and
// gives the same figures down to the last bit.
namespace FigureSteps {

// A running total of points earned and possible over counted cells, added
// in assignment order: each earned sum is rounded to a whole number (halves
// to the even neighbour), a cell without a strict value adds nothing, and an
// addition whose result would not fit 16 bits is skipped.
struct PointsTotal
{
    double earned = 0;
    int possible = 0;

    void add(const ScoreCell::Readings& cell, int value)
    {
        if (cell.hasStrict) {
            const double sum = roundHalfEven(earned + cell.strict);
            if (fits(sum))
                earned = sum;
        }
        const int sum = possible + value;
        if (fits(sum))
            possible = sum;
    }

    static bool fits(double value)
    {
        return value >= std::numeric_limits<qint16>::min() &&
               value <= std::numeric_limits<qint16>::max();
    }
};

// The cells of the student this many rows ahead are asked for early
// (AskAhead::cells) by the passes over the students.
constexpr int rowsAhead = 4;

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

// A student's points earned and possible over the student's cells that are
// not excused, added in assignment order (PointsTotal). `eachCell(a,
// readings)` sees every cell on the way, for the assignments' tallies.
template <typename EachCell>
inline void addUpStudent(const ScoreCell* cells, const std::vector<int>& values,
                         StudentFigures& student, EachCell&& eachCell)
{
    PointsTotal total;
    for (size_t a = 0; a < values.size(); ++a) {
        const ScoreCell::Readings cell = cells[a].readings();
        eachCell(a, cell);
        if (!cell.excused)
            total.add(cell, values[a]);
    }
    student.pointsEarned = int(total.earned);
    student.pointsPossible = total.possible;
}

// A running total of whole points over exact whole steps (see
// ScoreCell::wholeStep), for cells whose sums cannot leave 16 bits: the
// same sums as PointsTotal's.
struct WholeTotal
{
    // The largest sum that is sure to fit 16 bits either way.
    static constexpr int largest = std::numeric_limits<qint16>::max();

    int earned = 0;
    int possible = 0;

    void add(int whole, int half, int value)
    {
        const int base = earned + whole;
        earned = base + (half & base);
        possible += value;
    }
};

// floor(1000 x earned / possible), exactly, for points that fit 16 bits;
// possible is not 0.
int perMilleOf(int earned, int possible);

// The student's percentage text and letter from its perMille.
void gradeFromPerMille(const GradingScale& scale, double roundUpAmount, StudentFigures& student);

// The student's perMille from its points: 1000 when nothing is possible.
int pointsPerMille(const StudentFigures& student);

// The student's perMille from its points (see pointsPerMille), then its
// percentage text and letter; the student is graded.
void gradeFromPoints(const GradingScale& scale, double roundUpAmount, StudentFigures& student);

// An assignment's average score and percentage from the sum of the leading
// values of its counted cells.
AssignmentFigures assignmentFigures(double leadingSum, int counted, qint16 value);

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
// letter grade, from the sums over figures.students; a class without
// students has no average, and the caption and the class letter are reset.
void workOutClassAverages(const GradingScale& scale, const ClassSums& sums, SheetFigures& figures);

// The same from figures.students, and the ranking.
void workOutClassFigures(const GradingScale& scale, SheetFigures& figures);

} // namespace FigureSteps
