/*
 * Prints every student on the sheet a block of plain sentences: a heading, the class average and
 * rank, the grade and the points. Blocks are parted by two empty lines or a page break, and all of
 * them go into one document that is ended after the loop.
 */
#include "ReportLayouts.h"

#include "ReportText.h"

void printGradeReport(PrinterSurface& surface, const ReportInput& input)
{
    const GradeSheet& sheet = input.sheet;
    // The average is the same for the whole class, so its text is made once. It is empty while
    // there is no average, and the line then shows just the percent sign.
    const QString average = ReportText::classAverageText(input);
    for (int s = 0; s < sheet.studentCount(); ++s) {
        // Counted from 1: a new page before students 6, 12, 18 and so on.
        const int number = s + 1;
        if (number % 6 == 0) {
            surface.newPage();
        } else {
            // The first student's block gets these two lines as well, so it starts below the top
            // of the page.
            surface.printEmptyLine();
            surface.printEmptyLine();
        }
        const StudentFigures& figures = ReportText::student(input, s);
        surface.printLine(QStringLiteral("***Student Grade Report***"));
        surface.printLine(QStringLiteral("School: ") + input.schoolName +
                          QStringLiteral("     Class: ") + sheet.title());
        surface.printLine(ReportText::dateText(input) + QStringLiteral(" at ") +
                          ReportText::timeText(input));
        if (!input.teacherName.isEmpty())
            surface.printLine(QStringLiteral("Teacher: ") + input.teacherName);
        surface.printLine(QStringLiteral("Class Average: ") + average + QStringLiteral("%"));
        surface.printLine(ReportText::classRankLine(input, s));
        surface.printEmptyLine();
        // A student a grading policy has nothing to grade on yet has no
        // letter and no percentage to name.
        if (figures.graded)
            surface.printLine(sheet.studentName(s) + QStringLiteral(", your grade is a(n) '") +
                              figures.letterGrade + QStringLiteral("' ") + figures.percentage +
                              QStringLiteral("%."));
        else
            surface.printLine(sheet.studentName(s) +
                              QStringLiteral(", you have not been graded yet."));
        // This line is printed for an ungraded student too.
        surface.printLine(QStringLiteral("You have earned %1 points out of %2.")
                              .arg(figures.pointsEarned)
                              .arg(figures.pointsPossible));
    }
    surface.endDocument();
}
