/*
 * Lays a report out into a text or PDF file through a printing callback that sees just a
 * PrinterSurface, so one layout serves both kinds. Both kinds take their page from reportPage and
 * write their bytes through saveBytesAtomically.
 */
#include "ReportFile.h"

#include "AtomicSave.h"
#include "FontFaces.h"
#include "TextPrinterSurface.h"

bool writeReportFile(const QString& path, bool pdf, const QString& title, PaperSize paper,
                     const ReportPrinter& print, ReportFileOutput& output, QString* error)
{
    if (!pdf) {
        TextPrinterSurface surface(reportPage(paper));
        print(surface);
        // The counts are set before the save, so they are filled in even when it fails.
        output = {surface.documentCount(), surface.pageCount()};
        return saveBytesAtomically(path, surface.text().toUtf8(), error);
    }
    // The surface saves the PDF whole or leaves `path` as it was.
    PdfPrinterSurface surface(path, title, reportFileSave(), reportPage(paper));
    print(surface);
    // Read before close(), whose result then decides between success and the surface's failure
    // reason.
    output = {surface.documentCount(), surface.pageCount()};
    if (surface.close())
        return true;
    *error = surface.failureReason();
    return false;
}

PdfPrinterSurface::FileSave reportFileSave()
{
    return [](const QString& path, const QByteArray& bytes, QString* error) {
        return saveBytesAtomically(path, bytes, error);
    };
}

QPageSize reportPage(PaperSize paper)
{
    return QPageSize(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4);
}

std::function<QPageSize(const std::optional<QString>& printerMedia)> reportPaperRule()
{
    return [](const std::optional<QString>& printerMedia) {
        return reportPage(systemPaper(printerMedia));
    };
}

void useReportFaces()
{
    useFaceStandIns();
}
