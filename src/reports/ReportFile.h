#pragma once

#include "PaperSize.h"
#include "PdfPrinterSurface.h"
#include "PrinterSurface.h"

#include <QPageSize>
#include <QString>

#include <functional>
#include <optional>

// What a report laid out into a file printed.
struct ReportFileOutput
{
    int documents = 0;
    int pages = 0;
};

// Lays a report out on the surface it is given.
using ReportPrinter = std::function<void(PrinterSurface& surface)>;

// Lays the report out into the file at `path` on `paper`, as the printer
// would print it: a PDF when `pdf`, else plain text. The file is saved whole
// in one step or left as it was; false with *error the reason (without the
// file's name).
bool writeReportFile(const QString& path, bool pdf, const QString& title, PaperSize paper,
                     const ReportPrinter& print, ReportFileOutput& output, QString* error);

// How every PDF report file is saved: the program's safe save, for the PDF
// surface and the print destination.
PdfPrinterSurface::FileSave reportFileSave();

// The page of a paper size.
QPageSize reportPage(PaperSize paper);

// The paper a report is printed on: the program's paper rule (systemPaper())
// given the default printer's media, for the print destination.
std::function<QPageSize(const std::optional<QString>& printerMedia)> reportPaperRule();

// Makes the faces the reports are laid out in resolve to their installed
// stand-ins, as in the window. Call before the application object is made.
void useReportFaces();
