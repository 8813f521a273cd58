#pragma once

#include "GradeSheet.h"
#include "GradingScale.h"
#include "SheetFigures.h"

#include <vector>

// Brings the figures of a sheet up to date after a few of its cells were set,
// instead of working them all out again: the changed students' figures, the
// changed assignments' averages, the class figures and the ranks. The result
// is equal, bit for bit, to recalcSheet on the sheet as it is now, and costs
// about the same on a sheet of 32767 students as on one of 40.
//
// For that it keeps, between changes, the sums that a change of a cell moves:
// each assignment's tally (held exactly while the assignment's cells allow,
// so that a change is taken away and added instead of the column being added
// up again) and every student's percentage in one compact list. They belong
// to the figures of one content of the sheet and are made again from the
// figures when they are asked for others.
class FigureUpdater
{
public:
    // `figures` were worked out (by recalcSheet, or by this) for the sheet's
    // content of stamp `figuresStamp`, with this grading scale. When only
    // cells were set since then (GradeSheet::cellsChangedSince), brings them
    // up to date and returns true; otherwise returns false and leaves them
    // as they are, to be worked out whole. Only the designed figures follow
    // this way: the caller works figures under a grading policy out whole.
    bool update(const GradeSheet& sheet, const GradingScale& scale, SheetFigures& figures,
                quint64 figuresStamp);

private:
    // An assignment's cells, added up: its count of excused cells, the sum
    // of the other cells' leading values that are even (whole numbers of
    // 1/256ths of moderate size), in 1/256ths, and the count of those that
    // are not. While every value is even, the sum that the recalculation
    // adds up in student order is exact, so it is this sum, whatever the
    // order of the changes.
    struct ColumnSum
    {
        bool known = false; // added up since the sums were made
        int excused = 0;
        int unevenCells = 0;
        qint64 evenSum = 0; // in 1/256ths
    };

    void takeFrom(const SheetFigures& figures, int assignments);
    void updateStudent(const GradeSheet& sheet, const GradingScale& scale, SheetFigures& figures,
                       int s);
    void updateAssignments(const GradeSheet& sheet, SheetFigures& figures,
                           const GradeSheet::ChangedCells& cells);
    void moveRank(SheetFigures& figures, size_t s, int before);

    quint64 m_stamp = 0; // the content the sums below belong to; 0: none
    std::vector<ColumnSum> m_columns;
    std::vector<int> m_perMille; // each student's percentage in tenths
    qint64 m_pointsEarned = 0;   // the students' totals, added up
    qint64 m_pointsPossible = 0;
};
