#include "StatisticsPrint.h"

#include "CommandContext.h"
#include "DesktopPrintDestination.h"
#include "PrintCommand.h"
#include "ReportFile.h"
#include "StatisticsReport.h"
#include "StatisticsText.h"

void printStatistics(CommandContext& context, PrintDestination& destination, const QDateTime& at)
{
    printThrough(context, destination, StatisticsText::windowTitle, at, printStatisticsReport);
}

void printStatistics(CommandContext& context)
{
    DesktopPrintDestination destination(
        DesktopPrintDestination::reportsFolderOf(context.applicationFolder), reportFileSave());
    printStatistics(context, destination);
}
