/*
 * Prints the class statistics through printThrough, the frame the reports use, on a destination
 * that the desktop form makes itself.
 */
#include "StatisticsPrint.h"

#include "CommandContext.h"
#include "DesktopPrinting.h"
#include "PrintCommand.h"
#include "SheetDocument.h"
#include "StatisticsReport.h"
#include "StatisticsText.h"

void printStatistics(CommandContext& context, PrintDestination& destination, const QDateTime& at)
{
    // Captured by reference below, so it has to outlive the printThrough call.
    const QString name = sheetName(context.document);
    printThrough(context, destination, StatisticsText::windowTitle, at,
                 [&name](PrinterSurface& surface, const ReportInput& input) {
                     printStatisticsReport(surface, input, name);
                 });
}

void printStatistics(CommandContext& context)
{
    const std::unique_ptr<PrintDestination> destination =
        desktopPrintDestination(context.folders, context.dialogs);
    printStatistics(context, *destination);
}
