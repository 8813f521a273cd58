#pragma once

#include <QDateTime>

struct CommandContext;
class PrintDestination;

// "Print..." of the Class Statistics window: the statistics pages of the
// sheet and the figures of the last refresh through `destination`, then, as
// for every report, where they went (or why they did not). `at` is the date
// and time the pages show; the current ones when not valid.
void printStatistics(CommandContext& context, PrintDestination& destination,
                     const QDateTime& at = QDateTime());

// The same on the desktop: the default printer, or a PDF in the "Reports"
// folder (context.folders.reports), which then opens in the viewer.
void printStatistics(CommandContext& context);
