#pragma once

#include "DialogService.h"
#include "PdfPrinterSurface.h"
#include "PrintDestination.h"
#include "PrintService.h"

#include <QDateTime>
#include <QPageSize>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class DocumentPdfSurface;

// Lays every report out as a PDF file in the reports folder, named after the
// report, the sheet and the date and time, and sends each of its documents
// as one job to the default printer. When the report does not reach the
// printer (no printer, no print service, a printer that refuses the job, a
// job the service fails, or a service that does not answer in time), the
// PDF stays and opens in the desktop's viewer, and the teacher is told what
// was found; otherwise the file is removed.
//
// The paper is the one the default printer takes by default, as the print
// service says when the report is opened (within a short limit of its own,
// under a busy cursor), given to the paper rule of the program, which falls
// back on the machine's paper when the service names none.
//
// The print service is asked on a thread of its own; meanwhile a
// "Printing..." window with Cancel shows, the window keeps painting but
// takes no other input, so nothing changes the sheet until the answer, the
// teacher's Cancel or the time limit comes. Cancel and the time limit keep
// the PDF, as a report that does not reach the printer.
class DesktopPrintDestination : public PrintDestination
{
public:
    // Shows a file in the desktop's viewer.
    using FileOpener = std::function<void(const QString& path)>;
    using Clock = std::function<QDateTime()>;
    // The paper to lay a report out on, given the default printer's default
    // media when the print service named one.
    using PaperRule = std::function<QPageSize(const std::optional<QString>& printerMedia)>;

    static constexpr std::chrono::milliseconds defaultTimeLimit{10000};
    // How long the print service may take to name its paper.
    static constexpr std::chrono::milliseconds paperTimeLimit{2000};

    // The real desktop: CUPS, QDesktopServices, now, the default time limit.
    // `save` writes each PDF file (the program's safe save); `dialogs` shows
    // the wait for the print service; `paper` chooses the paper.
    DesktopPrintDestination(const QString& reportsFolder, PdfPrinterSurface::FileSave save,
                            DialogService& dialogs, PaperRule paper);
    DesktopPrintDestination(const QString& reportsFolder, PdfPrinterSurface::FileSave save,
                            DialogService& dialogs, PaperRule paper,
                            std::shared_ptr<PrintService> service, FileOpener openFile, Clock now,
                            std::chrono::milliseconds timeLimit = defaultTimeLimit);
    ~DesktopPrintDestination() override;
    // "Full Report - Math - 2026-12-18 09.30.00.pdf"; characters that do not
    // belong in a file name become "_".
    static QString pdfFileName(const QString& reportName, const QString& sheetName,
                               const QDateTime& at);

    PrinterSurface& open(const QString& reportName, const QString& sheetName) override;
    Outcome close() override;

private:
    QString freePdfPath(const QString& reportName, const QString& sheetName) const;
    // The service's answer; none when the teacher cancelled (*cancelled
    // set) or the service gave none within the limit.
    std::optional<PrintService::Result>
    askService(const std::vector<PrintService::PageRange>& documents, bool* cancelled);
    Outcome savedAsPdf(const QString& why);
    QPageSize paper();

    QString m_reportsFolder;
    PdfPrinterSurface::FileSave m_save;
    DialogService& m_dialogs;
    PaperRule m_paper;
    std::shared_ptr<PrintService> m_service;
    FileOpener m_openFile;
    Clock m_now;
    std::chrono::milliseconds m_timeLimit;
    std::unique_ptr<DocumentPdfSurface> m_surface;
    QString m_reportName;
    QString m_pdfPath;
    QString m_folderError;
};
