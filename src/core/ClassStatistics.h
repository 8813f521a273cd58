#pragma once

#include "GradeSheet.h"
#include "SheetFigures.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// How a list of numbers spreads: their mean, median, standard deviation (of
// the whole list, dividing by the count), least and greatest, and the two
// quartiles that a box plot draws. The median is the middle value, or the
// mean of the two middle values; the quartiles are read the same way at a
// quarter and three quarters of the way along the sorted values, between
// neighbours by their distance (as spreadsheets' QUARTILE does).
struct Spread
{
    double mean = 0;
    double median = 0;
    double sd = 0;
    double least = 0;
    double lowerQuartile = 0;
    double upperQuartile = 0;
    double greatest = 0;

    bool operator==(const Spread&) const = default;
};

// The spread of the values; none when there are none.
std::optional<Spread> spreadOf(std::vector<double> values);

// The class's figures over the students' percentages as the recalculation
// truncated them (perMille / 10); under a grading policy, over the students
// it grades.
struct ClassStatistics
{
    static constexpr int letterCount = 6; // A, B, C, D, E, F
    static constexpr int binCount = 11;   // 0-9.9, 10-19.9, ..., 90-99.9, 100 and more

    int students = 0;
    std::optional<Spread> percentages; // none without students
    std::array<int, letterCount> letters{};
    std::array<int, binCount> histogram{};

    // "A" for 0 ... "F" for 5.
    static QString letterName(int index);
    // The bin of a percentage given in tenths: 0 below 10 % (negative
    // percentages included), 10 for 100 % and more.
    static int binOf(int perMille);
};

// One assignment's cells: how many are counted (not excused), excused, empty
// and 0 among the counted ones, and the spread of the values that its average
// uses (a counted cell's number, the number at the start of its text, else 0,
// so an empty cell counts as a 0). Under a grading policy whose blanks are
// not graded yet, a blank cell is not counted, and `empty` counts the blank
// cells.
struct AssignmentStatistics
{
    int number = 0; // 1 for the first assignment
    QString name;
    int value = 0; // the point value
    int counted = 0;
    int excused = 0;
    int empty = 0;
    int zeros = 0;
    std::optional<Spread> scores;      // none without a counted cell
    std::optional<double> meanPercent; // the mean as a percentage of the point value

    // The five points of its box plot, smallest first: least, lower quartile,
    // median, upper quartile, greatest, in percent of the point value (in
    // points for a 0-point assignment); none without a counted cell.
    std::optional<std::array<double, 5>> boxPoints() const;
};

// One category of a grading policy: the spread of the category's percentages
// (perMille / 10) over the students who have points possible in it.
struct CategoryStatistics
{
    QString name;
    std::optional<int> weight; // none when the policy has no weights
    int students = 0;
    std::optional<Spread> percentages; // none when no student has points possible
};

struct SheetStatistics
{
    ClassStatistics classFigures;
    std::vector<AssignmentStatistics> assignments; // in sheet order
    // In policy order, under a grading policy only.
    std::optional<std::vector<CategoryStatistics>> categories;
};

// The statistics of a sheet and the figures of its last recalculation.
SheetStatistics computeStatistics(const GradeSheet& sheet, const SheetFigures& figures);
