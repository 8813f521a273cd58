#include "ReportLayouts.h"

#include "ReportText.h"

void printStudentReport(PrinterSurface& surface, const ReportInput& input, int student)
{
    const GradeSheet& sheet = input.sheet;
    if (student >= 0 && student < sheet.studentCount() && !sheet.studentName(student).isEmpty()) {
        ReportText::printHeaderBlock(surface, input, QStringLiteral("***Student Report***"),
                                     QString(), true);
        ReportText::printStudentLines(surface, input, student);
        surface.printLine({{0, QStringLiteral("Assignment Name")},
                           {30, QStringLiteral("Grade")},
                           {36, QStringLiteral(" / ")},
                           {39, QStringLiteral("Value")}});
        for (int a = 0; a < sheet.assignmentCount(); ++a) {
            if (sheet.assignmentName(a).isEmpty())
                continue;
            surface.printLine({{0, sheet.assignmentName(a)},
                               ReportText::cellItem(30, sheet.score(a, student)),
                               {37, QStringLiteral("/")},
                               ReportText::numberItem(39, sheet.assignmentValue(a))});
        }
        ReportText::printTotalLine(surface, input, student);
    }
    surface.endDocument();
}
