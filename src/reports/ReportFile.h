#pragma once

#include "PdfPrinterSurface.h"
#include "PrinterSurface.h"

#include <QString>

#include <functional>

// What a report laid out into a file printed.
struct ReportFileOutput
{
    int documents = 0;
    int pages = 0;
};

// Lays a report out on the surface it is given.
using ReportPrinter = std::function<void(PrinterSurface& surface)>;

// Lays the report out into the file at `path`, as the printer would print
// it: a PDF when `pdf`, else plain text. The file is saved whole in one step
// or left as it was; false with *error the reason (without the file's name).
bool writeReportFile(const QString& path, bool pdf, const QString& title,
                     const ReportPrinter& print, ReportFileOutput& output, QString* error);

// How every PDF report file is saved: the program's safe save, for the PDF
// surface and the print destination.
PdfPrinterSurface::FileSave reportFileSave();

// Makes the faces the reports are laid out in resolve to their installed
// stand-ins, as in the window. Call before the application object is made.
void useReportFaces();
