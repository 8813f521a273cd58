/*
 * Computes the statistics once and sends them to the surface as a single landscape document, ended
 * on both ways out of the function. Words and numbers go out as lines with tab stops, while the
 * charts go out as pictures: a size, a drawing callback and the text lines that tell the same. The
 * callbacks refer to local variables of the printing function, which are still alive when
 * endDocument is called.
 */
#include "StatisticsReport.h"

#include "ClassStatistics.h"
#include "ReportText.h"
#include "StatisticsCharts.h"
#include "StatisticsText.h"

#include <QFont>

namespace {

const QString fontName = QStringLiteral("Arial");
constexpr float fontSize = 10;
constexpr qreal pictureWidth = 720; // points: the width of a landscape page
constexpr size_t boxPlotsPerPicture = 16;
constexpr qreal boxPlotRowHeight = 20; // points

// The tab stops of the assignment table, one per head.
constexpr int tableColumns[] = {1, 5, 36, 43, 51, 59, 66, 73, 81, 89, 96, 104, 112};
// Those of the category table, from the assignment table's Value on.
constexpr int categoryColumns[] = {1, 36, 44, 54, 62, 70, 78};

// One point smaller than the 10 points of the printed text.
QFont pictureFont()
{
    QFont font(fontName);
    font.setPointSizeF(9);
    return font;
}

// Puts cell i at stop i without checking the range, so a row may hold at most the 13 cells of the
// assignment table. The name in cell 1 is cut to 36 - 5 - 1 = 30 characters.
void printTableLine(PrinterSurface& surface, const QStringList& cells)
{
    PrintLine line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        // A long name stops short of the next column.
        const QString text =
            i == 1 ? cells[i].left(tableColumns[2] - tableColumns[1] - 1) : cells[i];
        line.push_back({tableColumns[i], text});
    }
    surface.printLine(line);
}

void printCategoryLine(PrinterSurface& surface, const QStringList& cells)
{
    PrintLine line;
    for (qsizetype i = 0; i < cells.size(); ++i)
        line.push_back({categoryColumns[i], cells[i]});
    surface.printLine(line);
}

// Under a grading policy with categories: each category's percentages.
void printCategoryTable(PrinterSurface& surface, const ReportInput& input,
                        const SheetStatistics& statistics)
{
    // Without categories nothing is printed, not even the empty line. The policy is read below
    // without a check, so categories may be present only when there is a policy.
    if (!statistics.categories || statistics.categories->empty())
        return;
    printCategoryLine(surface, StatisticsText::categoryHeads());
    for (const QStringList& row : StatisticsText::categoryRows(statistics, *input.figures.policy))
        printCategoryLine(surface, row);
    surface.printEmptyLine();
}

} // namespace

void printStatisticsReport(PrinterSurface& surface, const ReportInput& input,
                           const QString& sheetName)
{
    const SheetStatistics statistics = computeStatistics(input.sheet, input.figures);
    const ClassStatistics& figures = statistics.classFigures;
    surface.setOrientation(PrinterSurface::Orientation::Landscape);
    surface.setFontName(fontName);
    surface.setFontSize(fontSize);
    surface.setBold(false);

    ReportText::printHeaderBlock(surface, input, QStringLiteral("***Class Statistics***"),
                                 QStringLiteral("Class Statistics As of "), false, sheetName);
    for (const auto& [label, value] : StatisticsText::classFigures(figures))
        surface.printLine({{1, label + QStringLiteral(":")}, {24, value}});
    surface.printEmptyLine();

    const QFont font = pictureFont();
    surface.printPicture(
        {QSizeF(pictureWidth, 250),
         [&](QPainter& painter, const QRectF& rect) {
             StatisticsCharts::drawClassCharts(painter, rect, figures, font);
         },
         {StatisticsText::lettersLine(figures), StatisticsText::histogramLine(figures)}});
    surface.printEmptyLine();
    printCategoryTable(surface, input, statistics);

    // With no assignments the table and the box plots fall away, but the document must still be
    // ended.
    if (statistics.assignments.empty()) {
        surface.endDocument();
        return;
    }
    // The heads in the rows' face: the stops are counted in its character width.
    printTableLine(surface, StatisticsText::assignmentHeads());
    for (const AssignmentStatistics& assignment : statistics.assignments)
        printTableLine(surface, StatisticsText::assignmentRow(assignment));
    surface.printEmptyLine();

    // One scale over all assignments, so that boxes in different pictures can be compared.
    const StatisticsCharts::BoxScale scale = StatisticsCharts::boxScaleOf(statistics.assignments);
    // 35 assignments give pictures of 16, 16 and 3 rows.
    for (size_t first = 0; first < statistics.assignments.size(); first += boxPlotsPerPicture) {
        const size_t count = std::min(boxPlotsPerPicture, statistics.assignments.size() - first);
        QStringList text;
        for (size_t a = first; a < first + count; ++a)
            text << StatisticsText::boxPlotLine(statistics.assignments[a]);
        // The height follows the rows, plus 1.2 rows more: 16 assignments take 20 * 17.2 = 344
        // points, 3 take 84.
        surface.printPicture({QSizeF(pictureWidth, boxPlotRowHeight * (qreal(count) + 1.2)),
                              [&, first, count](QPainter& painter, const QRectF& rect) {
                                  StatisticsCharts::drawBoxPlotRows(painter, rect,
                                                                    statistics.assignments, first,
                                                                    count, scale, font);
                              },
                              text});
    }
    surface.endDocument();
}
