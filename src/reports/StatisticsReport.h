#pragma once

#include "PrinterSurface.h"
#include "ReportInput.h"

// The class statistics on paper, landscape, in a face of its own: the
// header block (its class line names the sheet by `sheetName`, the sheet's
// name rule), the class figures, the letter chart and the histogram, the
// table of assignments and their box plots.
void printStatisticsReport(PrinterSurface& surface, const ReportInput& input,
                           const QString& sheetName);
