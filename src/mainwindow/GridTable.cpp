/*
 * Turns the grade sheet and its worked-out figures into texts addressed by row and column. Each
 * lookup first checks the range and then splits it twice, students before averages rows and
 * assignments before figures. The table keeps only references to the sheet and the figures, so
 * both must outlive it, and a change in either shows at the next call.
 */
#include "GridTable.h"

#include "GradeSheet.h"
#include "NumberText.h"
#include "SheetFigures.h"

namespace {

// The order must match studentFigureTexts(), since the same column offset picks from both.
const QString figureHeadings[GridTable::figureColumns] = {
    QStringLiteral("Points earned"), QStringLiteral("Points possible"),
    QStringLiteral("Percentage"), QStringLiteral("Letter grade"), QStringLiteral("Rank")};
const QString averageScoreRow = QStringLiteral("Average Score");
const QString averagePercentRow = QStringLiteral("Average Percent");
const QString blankCell = QStringLiteral("blank");

// A missing value gives an empty text, while a stored 0 gives "0".
QString optionalNumber(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QString();
}

} // namespace

QString assignmentHeading(const QString& name, int value, int number)
{
    // Trimming serves only the test for an empty name; a real name is shown with its spaces as
    // stored.
    const QString shownName =
        name.trimmed().isEmpty() ? QStringLiteral("Assignment %1").arg(number) : name;
    const QString points =
        value == 1 ? QStringLiteral("1 point") : QStringLiteral("%1 points").arg(value);
    return shownName + QStringLiteral(", ") + points;
}

std::array<QString, GridTable::figureColumns> studentFigureTexts(const SheetFigures& figures,
                                                                 int student)
{
    // Checked against the figures, not the sheet, as the two may differ in length. The result is
    // then five empty texts.
    if (student < 0 || size_t(student) >= figures.students.size())
        return {};
    const StudentFigures& f = figures.students[size_t(student)];
    // A student not graded yet has no percentage, letter or rank.
    return {QString::number(f.pointsEarned), QString::number(f.pointsPossible), f.percentage,
            f.letterGrade, f.graded ? QString::number(f.rank) : QString()};
}

int GridTable::studentRows() const
{
    return m_sheet.studentCount();
}

int GridTable::assignmentColumns() const
{
    return m_sheet.assignmentCount();
}

int GridTable::rowCount() const
{
    return studentRows() + averageRows;
}

int GridTable::columnCount() const
{
    return assignmentColumns() + figureColumns;
}

bool GridTable::isScoreCell(int row, int column) const
{
    return row >= 0 && row < studentRows() && column >= 0 && column < assignmentColumns();
}

QString GridTable::cellText(int row, int column) const
{
    const int assignments = assignmentColumns();
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QString();
    if (row < studentRows()) {
        // With 10 assignments, column 12 is figure 2, the percentage.
        if (column >= assignments)
            return studentFigureTexts(m_figures, row)[size_t(column - assignments)];
        const QString text = m_sheet.score(column, row).displayText();
        // Spaces alone also count as blank, so the cell is not read out as silence.
        return text.trimmed().isEmpty() ? blankCell : text;
    }
    const bool scoreRow = row == studentRows();
    if (column < assignments) {
        // An assignment the figures do not hold yet reads as empty.
        if (size_t(column) >= m_figures.assignments.size())
            return QString();
        const AssignmentFigures& f = m_figures.assignments[size_t(column)];
        return numberText(scoreRow ? f.average : f.percent);
    }
    // The class totals stand under the figures in the first averages row.
    const int figure = column - assignments;
    // The second averages row has no class totals, and rank has none in either row.
    if (!scoreRow || figure >= 4)
        return QString();
    // The class letter appears only when the first class total has a value; otherwise the cell is
    // empty.
    if (figure == 3)
        return m_figures.columnAverages[0] ? m_figures.classLetterGrade : QString();
    return optionalNumber(m_figures.columnAverages[size_t(figure)]);
}

QString GridTable::rowHeader(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    if (row < studentRows())
        return m_sheet.studentName(row);
    return row == studentRows() ? averageScoreRow : averagePercentRow;
}

QString GridTable::columnHeader(int column) const
{
    if (column < 0 || column >= columnCount())
        return QString();
    if (column < assignmentColumns())
        return assignmentHeading(m_sheet.assignmentName(column), m_sheet.assignmentValue(column),
                                 column + 1);
    return figureHeadings[column - assignmentColumns()];
}
