/*
 * Prints the class as a grid of text, cut into groups of up to 40 students and blocks of up to 20
 * assignments. Each group is a document and each block a page in it, with the same students
 * against the next assignments. Rows are plain strings whose columns line up through the fixed
 * cell widths and a typeface of equal character widths, so a cell of another width would shift
 * everything to its right.
 */
#include "ReportLayouts.h"

#include "ChartCells.h"
#include "NumberText.h"
#include "ReportText.h"

#include <algorithm>
#include <cmath>

namespace {

// The 53 lines of a full page are 3 up to the column heads, 40 students, 2 of averages, an empty
// one and 7 of legend. Raising either limit adds lines or widens the rows.
constexpr int studentsPerPage = 40;
constexpr int assignmentsPerPage = 20;
const QString bar = QStringLiteral("|");

// Lines as far apart as the font is high (closer than the font's own
// spacing), so that a block of 40 students and 20 assignments, 53 lines,
// fits one landscape page of Letter or A4 within half-inch margins.
void setChartFont(PrinterSurface& surface)
{
    surface.setFontName(QStringLiteral("Courier New"));
    surface.setFontSize(9.75f);
    surface.setBold(true);
    surface.setLineSpacing(9.75f);
}

// A missing average becomes an empty text, which leaves its cell blank.
QString optionalNumber(const std::optional<int>& value)
{
    return value ? numberText(*value) : QString();
}

// "#3-Quiz-PP:10-AS:8" for assignment a (0-based).
QString legendEntry(const ReportInput& input, int a)
{
    return QStringLiteral("#") + QString::number(a + 1) + QStringLiteral("-") +
           input.sheet.assignmentName(a) + QStringLiteral("-PP:") +
           numberText(input.sheet.assignmentValue(a)) + QStringLiteral("-AS:") +
           numberText(ReportText::assignment(input, a).average);
}

// Prints one page. Both ranges are 0-based and leave out their end, so an empty range still prints
// the heads, the averages and the legend's lines.
void printBlock(PrinterSurface& surface, const ReportInput& input, int firstStudent, int endStudent,
                int firstAssignment, int endAssignment, int pageNumber)
{
    using namespace ChartCells;
    const GradeSheet& sheet = input.sheet;

    // Each labelled text stays within the 30 columns up to the next stop.
    surface.printLine({{0, QStringLiteral("Teacher: ") + input.teacherName.left(21)},
                       {32, QStringLiteral("Class: ") + sheet.title().left(23)},
                       {64, QStringLiteral("School: ") + input.schoolName.left(22)},
                       {96, ReportText::dateText(input)},
                       {112, QStringLiteral("Page: ") + QString::number(pageNumber)}});
    surface.printEmptyLine();

    QString head = bar + nameCell(QStringLiteral("Student Name")) + bar;
    for (int a = firstAssignment; a < endAssignment; ++a)
        head += assignmentNumber(a + 1) + bar;
    // The fixed heads are 5, 4, 4 and 2 characters wide between the bars. The cells of the rows
    // below must have the same widths for the bars to meet.
    surface.printLine(head + QStringLiteral("Total| PP |  % |LG|"));

    for (int s = firstStudent; s < endStudent; ++s) {
        const StudentFigures& figures = ReportText::student(input, s);
        QString row = bar + nameCell(sheet.studentName(s)) + bar;
        for (int a = firstAssignment; a < endAssignment; ++a)
            row += scoreCell(sheet.score(a, s)) + bar;
        // These figures belong to the student and not to the block, so they repeat on each page of
        // the group.
        row += rightAligned(figures.pointsEarned, totalWidth) + bar +
               rightAligned(figures.pointsPossible, possibleWidth) + bar +
               rightAligned(figures.percentage, percentWidth) + bar +
               letterCell(figures.letterGrade) + bar;
        surface.printLine(row);
    }

    // The averages are those of the whole sheet, whichever students are on the page. The three
    // column averages stand under Total, PP and % in that order.
    const SheetFigures& figures = input.figures;
    QString averages = bar + nameCell(QStringLiteral("Average Scores")) + bar;
    for (int a = firstAssignment; a < endAssignment; ++a)
        averages += assignmentNumber(ReportText::assignment(input, a).average) + bar;
    averages += rightAligned(optionalNumber(figures.columnAverages[0]), totalWidth) + bar +
                rightAligned(optionalNumber(figures.columnAverages[1]), possibleWidth) + bar +
                rightAligned(optionalNumber(figures.columnAverages[2]), percentWidth) + bar +
                letterCell(figures.classLetterGrade) + bar;
    surface.printLine(averages);

    QString percents = bar + nameCell(QStringLiteral("Average Percent")) + bar;
    // Rounded down, not to the nearest: 87.9 prints as 87.
    for (int a = firstAssignment; a < endAssignment; ++a)
        percents +=
            rightAligned(std::floor(ReportText::assignment(input, a).percent), assignmentWidth) +
            bar;
    // Dashes fill the four closing columns, in the same widths as the heads.
    surface.printLine(percents + QStringLiteral(" --- | -- | -- |--|"));
    surface.printEmptyLine();

    // Seven legend lines of three entries; a place without an assignment
    // prints the empty text.
    for (int k = 0; k < assignmentsPerPage; k += 3) {
        PrintLine line;
        const int columns[] = {0, 41, 82};
        for (int e = 0; e < 3; ++e) {
            const int a = firstAssignment + k + e;
            // A block of 5 assignments fills the first line and two places of the second; the
            // other places stay empty, so the legend is seven lines high on each page. In a full
            // block the last line, k = 18, holds two entries.
            const bool present = k + e < assignmentsPerPage && a < endAssignment;
            line.push_back({columns[e], present ? legendEntry(input, a) : QString()});
        }
        surface.printLine(line);
    }
    surface.setBold(true);
}

} // namespace

void printTeacherChart(PrinterSurface& surface, const ReportInput& input)
{
    const int students = input.sheet.studentCount();
    const int assignments = input.sheet.assignmentCount();
    surface.setOrientation(PrinterSurface::Orientation::Landscape);
    // Rounded up: 80 students make 79 / 40 + 1 = 2 groups and 81 make 3. Without students or
    // assignments there is still one group or block, so a page comes out even for an empty sheet.
    const int groups = students > 0 ? (students - 1) / studentsPerPage + 1 : 1;
    const int blocks = assignments > 0 ? (assignments - 1) / assignmentsPerPage + 1 : 1;

    // The last group of students first, each group a document of its own.
    for (int p = groups; p >= 1; --p) {
        // Orientation and font are set for each group, as endDocument has closed the document
        // before.
        surface.setOrientation(PrinterSurface::Orientation::Landscape);
        setChartFont(surface);
        // With 95 students, group 3 runs from 80 up to, but not including, min(120, 95) = 95.
        const int firstStudent = (p - 1) * studentsPerPage;
        const int endStudent = std::min(p * studentsPerPage, students);
        for (int b = 0; b < blocks; ++b) {
            // The new page comes before each block but the first, so no empty page follows the
            // last one. The font is set again after it, before anything is printed there.
            if (b != 0) {
                surface.newPage();
                setChartFont(surface);
            }
            const int firstAssignment = b * assignmentsPerPage;
            // The page number is the block's, so it starts at 1 again in each group.
            printBlock(surface, input, firstStudent, endStudent, firstAssignment,
                       std::min(firstAssignment + assignmentsPerPage, assignments), b + 1);
        }
        surface.endDocument();
    }
}
