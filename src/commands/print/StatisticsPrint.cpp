#include "StatisticsPrint.h"

#include "CommandContext.h"
#include "DesktopPrintDestination.h"
#include "PrintCommand.h"
#include "ReportFile.h"
#include "SheetDocument.h"
#include "StatisticsReport.h"
#include "StatisticsText.h"

void printStatistics(CommandContext& context, PrintDestination& destination, const QDateTime& at)
{
    const QString name = sheetName(context.document);
    printThrough(context, destination, StatisticsText::windowTitle, at,
                 [&name](PrinterSurface& surface, const ReportInput& input) {
                     printStatisticsReport(surface, input, name);
                 });
}

void printStatistics(CommandContext& context)
{
    DesktopPrintDestination destination(
        DesktopPrintDestination::reportsFolderOf(context.applicationFolder), reportFileSave(),
        context.dialogs);
    printStatistics(context, destination);
}
