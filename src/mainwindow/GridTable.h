#pragma once

#include <QString>

#include <array>

class GradeSheet;
struct SheetFigures;

// The score grid as a table of texts, as a screen reader reads it: one row
// per student in sheet order, then the "Average Score" and "Average Percent"
// rows; one column per assignment, then points earned, points possible,
// percentage, letter grade and rank. Every row and column of the sheet is in
// it, shown on screen or not. Rows and columns are counted from 0.
//
// Score cells read as stored ("8", "7.5", "E"), an empty cell as "blank";
// the figures as the last recalculation worked them out. The first averages
// row holds the class totals under the figure columns, as the bottom strip
// shows them.
class GridTable
{
public:
    static constexpr int figureColumns = 5;
    static constexpr int averageRows = 2;

    GridTable(const GradeSheet& sheet, const SheetFigures& figures)
        : m_sheet(sheet), m_figures(figures)
    {
    }

    int rowCount() const;
    int columnCount() const;
    int studentRows() const;
    int assignmentColumns() const;

    // A student's row (not an averages row) and an assignment's column.
    bool isScoreCell(int row, int column) const;

    QString cellText(int row, int column) const;
    // The student's full name, or the averages row's caption.
    QString rowHeader(int row) const;
    // "Quiz 1, 10 points", or the figure's name ("Points earned").
    QString columnHeader(int column) const;

private:
    const GradeSheet& m_sheet;
    const SheetFigures& m_figures;
};

// The name of an assignment where a column or a cell is named: "Quiz 1, 10
// points" ("1 point" for one); an assignment without a name goes by its
// number ("Assignment 3, 10 points"). `number` counts from 1.
QString assignmentHeading(const QString& name, int value, int number);

// A student's figures as the table reads them: points earned, points
// possible, percentage, letter grade and rank (0-based `student`; all empty
// for a student the figures do not hold). Every reader of a student's
// figures as text goes through here.
std::array<QString, GridTable::figureColumns> studentFigureTexts(const SheetFigures& figures,
                                                                 int student);
