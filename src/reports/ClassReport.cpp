/*
 * Prints one line for each student with a full name, giving points, percentage and letter grade
 * under a shared header block. The search for a named student comes first, so a false return means
 * that nothing was printed and no document was ended.
 */
#include "ReportLayouts.h"

#include "PrintReport.h"
#include "ReportText.h"

#include <algorithm>

bool printClassReport(PrinterSurface& surface, const ReportInput& input, ClassReportNames names)
{
    const GradeSheet& sheet = input.sheet;
    if (!hasNamedStudent(sheet))
        return false;

    ReportText::printHeaderBlock(surface, input, QStringLiteral("***Class Report***"),
                                 QStringLiteral("Class Report As of "), true);
    for (int s = 0; s < sheet.studentCount(); ++s) {
        const QString& name = sheet.studentName(s);
        if (name.isEmpty())
            continue;
        // A full name longer than 30 characters moves the columns right by
        // as much; aliases are short and keep the columns where they are.
        const bool byName = names == ClassReportNames::Names;
        // A name of 34 characters gives 4, so the total's label starts at column 29 and the grade
        // at 62.
        const int d = byName ? std::max<int>(0, int(name.size()) - 30) : 0;
        // s stays the sheet's own index even though unnamed students are skipped, which keeps
        // these figures with the right name.
        const StudentFigures& figures = ReportText::student(input, s);
        surface.printLine({{0, byName ? name : sheet.studentAlias(s)},
                           {25 + d, QStringLiteral("Total: ")},
                           ReportText::numberItem(33 + d, figures.pointsEarned),
                           {40 + d, QStringLiteral("/")},
                           ReportText::numberItem(42 + d, figures.pointsPossible),
                           {49 + d, ReportText::percentText(figures)},
                           {58 + d, QStringLiteral("Grade: ") + figures.letterGrade}});
    }
    surface.endDocument();
    return true;
}
