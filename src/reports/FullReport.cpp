#include "ReportLayouts.h"

#include "NumberText.h"
#include "ReportText.h"

#include <cmath>

namespace {

// The score as a percentage of the point value, rounded down to a tenth:
// 17 of 20 gives "85 %", 2 of 3 "66.6 %"; "Excuse" for an excused cell.
// An assignment worth 0 points, and a text that is not a number, have no
// percentage: "--".
QString percentText(const ScoreCell& cell, qint16 value)
{
    if (cell.isExcused())
        return QStringLiteral("Excuse");
    const std::optional<double> score = cell.strictValue();
    if (!score || value == 0)
        return QStringLiteral("--");
    // Multiplied before dividing, so that whole scores give exact tenths.
    const double perMille = std::floor(*score * 1000.0 / value);
    return numberText(perMille / 10) + QStringLiteral(" %");
}

} // namespace

void printFullReport(PrinterSurface& surface, const ReportInput& input)
{
    const GradeSheet& sheet = input.sheet;
    for (int s = 0; s < sheet.studentCount(); ++s) {
        if (sheet.studentName(s).isEmpty())
            continue;
        surface.newPage();
        ReportText::printHeaderBlock(surface, input, QStringLiteral("***Student Report***"),
                                     QString(), true);
        ReportText::printStudentLines(surface, input, s);
        surface.printLine({{0, QStringLiteral("Assignment Name")},
                           {30, QStringLiteral("Grade")},
                           {36, QStringLiteral(" / ")},
                           {39, QStringLiteral("Value")},
                           {46, QStringLiteral("Percent")}});
        for (int a = 0; a < sheet.assignmentCount(); ++a) {
            if (sheet.assignmentName(a).isEmpty())
                continue;
            surface.printLine({{0, sheet.assignmentName(a)},
                               ReportText::cellItem(30, sheet.score(a, s)),
                               {37, QStringLiteral("/")},
                               ReportText::numberItem(39, sheet.assignmentValue(a)),
                               {46, percentText(sheet.score(a, s), sheet.assignmentValue(a))}});
        }
        ReportText::printTotalLine(surface, input, s);
    }
    surface.endDocument();
}
