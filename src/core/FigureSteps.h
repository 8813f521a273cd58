#pragma once

#include "GradeSheet.h"
#include "GradingScale.h"
#include "Rounding.h"
#include "ScoreCell.h"
#include "SheetFigures.h"

#include <QString>

#include <limits>

// The steps of the recalculation that the designed figures and the figures
// under a grading policy share, so that each rule is written once.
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

// Each student's cells are a list of their own, anywhere in memory once the
// students have been sorted, so the processor cannot foresee where the next
// one is: the cells of a student a few rows ahead are asked for early.
constexpr size_t rowsAhead = 4;
void askAheadForCells(const GradeSheet& sheet, size_t s);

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

// The student's perMille from its points (1000 when nothing is possible),
// then its percentage text and letter; the student is graded.
void gradeFromPoints(const GradingScale& scale, double roundUpAmount, StudentFigures& student);

// An assignment's average score and percentage from the sum of the leading
// values of its counted cells.
AssignmentFigures assignmentFigures(double leadingSum, int counted, qint16 value);

// The class average and its caption, the column averages, the class letter
// grade and the ranking, over figures.students; a class without students
// has no average, and the caption and the class letter are reset.
void workOutClassFigures(const GradingScale& scale, SheetFigures& figures);

} // namespace FigureSteps
