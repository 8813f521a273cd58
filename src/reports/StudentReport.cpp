#include "ReportLayouts.h"

#include "NumberText.h"
#include "ReportText.h"

namespace {

// A dropped list longer than this many characters goes on in another line,
// at the column where the list starts.
constexpr qsizetype droppedLineLength = 60;
constexpr int droppedListColumn = 10;

// Under a grading policy, after the total: one line per category (its
// name, points earned of possible, percentage and, when weighted, its share
// of the weights), then the scores dropped, when any category drops some.
void printPolicyLines(PrinterSurface& surface, const ReportInput& input, int student)
{
    const PolicyFigures& policy = *input.figures.policy;
    if (policy.categories.empty() || student >= int(input.figures.students.size()))
        return;
    surface.printEmptyLine();
    const std::span<const CategoryFigures> categories = policy.categoriesOf(student);
    for (size_t c = 0; c < categories.size(); ++c) {
        const PolicyCategory& category = policy.categories[c];
        const CategoryFigures& figures = categories[c];
        PrintLine line{{0, category.name},
                       ReportText::numberItem(30, figures.earned),
                       {37, QStringLiteral("/")},
                       ReportText::numberItem(39, figures.possible),
                       {46, figures.perMille
                                ? numberText(*figures.perMille / 10.0) + QStringLiteral(" %")
                                : QString()}};
        if (policy.weighted)
            line.push_back(
                {55, QStringLiteral("Weight: ") + weightShareText(policy.categories, c)});
        surface.printLine(line);
    }

    if (!ReportText::dropsScores(policy))
        return;
    QStringList scores = ReportText::droppedScores(input.sheet, policy, student);
    if (scores.isEmpty())
        scores.append(QStringLiteral("none"));
    // The list goes on in further lines, each starting below the first
    // score, as long as it is.
    QStringList lines{QString()};
    for (qsizetype k = 0; k < scores.size(); ++k) {
        const QString entry = scores[k] + (k + 1 < scores.size() ? QStringLiteral(",") : QString());
        if (!lines.last().isEmpty() && lines.last().size() + 1 + entry.size() > droppedLineLength)
            lines.append(QString());
        lines.last() += (lines.last().isEmpty() ? QString() : QStringLiteral(" ")) + entry;
    }
    surface.printLine({{0, QStringLiteral("Dropped:")}, {droppedListColumn, lines.first()}});
    for (qsizetype k = 1; k < lines.size(); ++k)
        surface.printLine({{droppedListColumn, lines[k]}});
}

} // namespace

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
        if (input.figures.policy)
            printPolicyLines(surface, input, student);
    }
    surface.endDocument();
}
