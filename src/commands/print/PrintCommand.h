#pragma once

#include "PrinterSurface.h"
#include "ReportInput.h"
#include "RunState.h"

#include <QDateTime>
#include <QString>

#include <functional>

struct CommandContext;
class PrintDestination;

// The frame every printed document shares: the destination opened for the
// document `name`, `print` laying it out from the sheet, the figures of the
// last refresh, the settings, the print font and `at` (now when not valid),
// the destination closed, `afterClose` (when given), then the teacher told
// where the document went or why it did not.
using DocumentPrinter = std::function<void(PrinterSurface& surface, const ReportInput& input)>;
void printThrough(CommandContext& context, PrintDestination& destination, const QString& name,
                  const QDateTime& at, const DocumentPrinter& print,
                  const std::function<void()>& afterClose = {});

// The Print command of the File menu: asks which report and the options it
// needs, then prints it through `destination` with the figures of the last
// refresh and tells the teacher where it went (or why it did not). `at` is
// the date and time the report shows; the current ones when not valid.
void printCommand(CommandContext& context, PrintDestination& destination, PrintState& state,
                  const QDateTime& at = QDateTime());

// The same on the desktop: to the default printer, or, when the system has
// none, to a PDF in the Reports folder (context.folders.reports), which then
// opens in the desktop's viewer.
void printCommand(CommandContext& context, PrintState& state);
