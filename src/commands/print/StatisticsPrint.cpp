#include "StatisticsPrint.h"

#include "CommandContext.h"
#include "DesktopPrinting.h"
#include "PrintCommand.h"
#include "StatisticsReport.h"
#include "StatisticsText.h"

void printStatistics(CommandContext& context, PrintDestination& destination, const QDateTime& at)
{
    printThrough(context, destination, StatisticsText::windowTitle, at, printStatisticsReport);
}

void printStatistics(CommandContext& context)
{
    const std::unique_ptr<PrintDestination> destination = desktopPrintDestination(context.folders);
    printStatistics(context, *destination);
}
