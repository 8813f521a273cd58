/*
 * Prints a numbered list of the sheet's assignments with their values, below the common header
 * block, as one document.
 */
#include "ReportLayouts.h"

#include "ReportText.h"

void printAssignmentReport(PrinterSurface& surface, const ReportInput& input)
{
    const GradeSheet& sheet = input.sheet;
    ReportText::printHeaderBlock(surface, input, QStringLiteral("***Assignment Report***"),
                                 QString(), false);
    surface.printLine({{0, QStringLiteral("#")},
                       {7, QStringLiteral("Assignment Name")},
                       {37, QStringLiteral("Value")}});
    // Assignments are indexed from 0 but numbered from 1 on paper. A sheet without any prints just
    // the headings, and the document is still ended.
    for (int a = 0; a < sheet.assignmentCount(); ++a) {
        surface.printLine({{0, QString::number(a + 1) + QStringLiteral(".")},
                           {7, sheet.assignmentName(a)},
                           ReportText::numberItem(37, sheet.assignmentValue(a))});
    }
    surface.endDocument();
}
