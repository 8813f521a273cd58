/*
 * Lays a report out as a PDF file, then prints that file or keeps it. open() settles the path and
 * the paper and hands out the surface; close() writes the file, asks the print service for one job
 * per document, and ends by removing the file or by keeping it through savedAsPdf(). The path,
 * title and surface that open() sets are what close() works from, so each report needs both calls
 * in that order. Calls to the service run on threads that share ownership of it, so a frozen one
 * does not hold the program up.
 */
#include "DesktopPrintDestination.h"

#include "CupsPrintService.h"
#include "OffThreadCall.h"
#include "PdfPrinterSurface.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <algorithm>

namespace {
const QString waitTitle = QStringLiteral("Printing...");
const QString waitText = QStringLiteral("The report is on its way to the printer.\n"
                                        "Cancel keeps it as a PDF file instead.");
} // namespace

// A PDF surface that notes where each of its documents ends, so that each
// can go to the printer as a job of its own.
class DocumentPdfSurface : public PdfPrinterSurface
{
public:
    using PdfPrinterSurface::PdfPrinterSurface;
    const std::vector<PrintService::PageRange>& documents() const { return m_documents; }

protected:
    bool finishDocument() override
    {
        // Ranges are counted from 1 and follow one another without gaps: after a first document of
        // 3 pages {1, 3}, a second that brings pageCount() to 5 gets {4, 5}.
        const int first = m_documents.empty() ? 1 : m_documents.back().last + 1;
        // A document that added no page would give a range that ends before it starts, so none is
        // noted.
        if (pageCount() >= first)
            m_documents.push_back({first, pageCount()});
        return PdfPrinterSurface::finishDocument();
    }

private:
    std::vector<PrintService::PageRange> m_documents;
};

DesktopPrintDestination::DesktopPrintDestination(const QString& reportsFolder,
                                                 PdfPrinterSurface::FileSave save,
                                                 DialogService& dialogs, PaperRule paper)
    : DesktopPrintDestination(
          reportsFolder, std::move(save), dialogs, std::move(paper),
          std::make_shared<CupsPrintService>(),
          [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); },
          [] { return QDateTime::currentDateTime(); })
{
}

DesktopPrintDestination::DesktopPrintDestination(const QString& reportsFolder,
                                                 PdfPrinterSurface::FileSave save,
                                                 DialogService& dialogs, PaperRule paper,
                                                 std::shared_ptr<PrintService> service,
                                                 FileOpener openFile, Clock now,
                                                 std::chrono::milliseconds timeLimit)
    : m_reportsFolder(reportsFolder), m_save(std::move(save)), m_dialogs(dialogs),
      m_paper(std::move(paper)), m_service(std::move(service)), m_openFile(std::move(openFile)),
      m_now(std::move(now)), m_timeLimit(timeLimit)
{
}

// Defaulted here and not in the header, where DocumentPdfSurface is only declared: the unique_ptr
// needs the whole type to delete it.
DesktopPrintDestination::~DesktopPrintDestination() = default;

QString DesktopPrintDestination::pdfFileName(const QString& reportName, const QString& sheetName,
                                             const QDateTime& at)
{
    // The sheet's name comes from the teacher (or a file): keep it to
    // characters that cannot leave the folder or upset a file system.
    QString sheet;
    // "Q1/Q2: Math" becomes "Q1_Q2_ Math". Dots are replaced too, so a name such as ".." cannot
    // point to a parent folder.
    for (const QChar c : sheetName.trimmed())
        sheet += (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_') ? c : u'_';
    if (sheet.isEmpty())
        sheet = QStringLiteral("Untitled");
    // Cut before the time and the extension are added, so a long sheet name never costs the file
    // either of them.
    sheet.truncate(60);
    return reportName + QStringLiteral(" - ") + sheet + QStringLiteral(" - ") +
           at.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss")) + QStringLiteral(".pdf");
}

QString DesktopPrintDestination::freePdfPath(const QString& reportName,
                                             const QString& sheetName) const
{
    const QDir folder(m_reportsFolder);
    const QString name = pdfFileName(reportName, sheetName, m_now());
    QString path = folder.filePath(name);
    // Reports of the same sheet within one second share a name, so the second ends in " (2).pdf"
    // and the next in " (3).pdf". chopped(4) takes off ".pdf" to make room for the number.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(name.chopped(4) + QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

PrinterSurface& DesktopPrintDestination::open(const QString& reportName, const QString& sheetName)
{
    m_folderError.clear();
    m_reportName = reportName;
    // A failure does not stop here, since the caller must get a surface to print on. The text is
    // kept for close() to show if the file cannot be written.
    if (!QDir().mkpath(m_reportsFolder))
        m_folderError = QStringLiteral("The folder %1 could not be created.")
                            .arg(QDir::toNativeSeparators(m_reportsFolder));
    m_pdfPath = freePdfPath(reportName, sheetName);
    // The reference handed out is good until close() takes the surface, or until another open()
    // replaces it.
    m_surface = std::make_unique<DocumentPdfSurface>(m_pdfPath, reportName, m_save, paper());
    return *m_surface;
}

QPageSize DesktopPrintDestination::paper()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The outer optional is empty when the time ran out, the inner one when the service named no
    // media. With the default limit of 10000 ms the wait is at most 2000 ms; a shorter m_timeLimit
    // shortens it further.
    const std::optional<std::optional<QString>> media = callOffThread<std::optional<QString>>(
        [service = m_service] { return service->defaultMedia(); },
        std::min(m_timeLimit, paperTimeLimit));
    QGuiApplication::restoreOverrideCursor();
    return m_paper(media.value_or(std::nullopt));
}

std::optional<PrintService::Result>
DesktopPrintDestination::askService(const std::vector<PrintService::PageRange>& documents,
                                    bool* cancelled)
{
    // The call may never return (a frozen print service): it is left behind
    // when the time is up.
    const auto call = startOffThread<PrintService::Result>(
        [service = m_service, path = m_pdfPath, title = m_reportName, documents] {
            // Works on copies and not on members, because after a Cancel or a timeout this may
            // still run while another open() changes m_pdfPath, or once this object is gone.
            return service->print(path, title, documents);
        });
    *cancelled = m_dialogs.waitFor(
                     waitTitle, waitText, [&call] { return call->answered(); }, m_timeLimit) ==
                 DialogService::WaitEnd::Cancelled;
    // Cancel wins even when an answer came in at the same moment.
    if (*cancelled)
        return std::nullopt;
    // Read after the wait whatever ended it, so an answer that arrives just at the limit still
    // counts.
    return call->result();
}

// `why` opens the sentence and so carries no full stop: "No printer is set up" becomes "No printer
// is set up, so the report was saved as a PDF file:" and the path.
PrintDestination::Outcome DesktopPrintDestination::savedAsPdf(const QString& why)
{
    Outcome outcome;
    outcome.kind = Outcome::Kind::SavedAsPdf;
    outcome.path = m_pdfPath;
    outcome.message = why + QStringLiteral(", so the report was saved as a PDF file:\n") +
                      QDir::toNativeSeparators(m_pdfPath);
    m_openFile(m_pdfPath);
    return outcome;
}

PrintDestination::Outcome DesktopPrintDestination::close()
{
    Outcome outcome;
    // Without an open(), or on a second close(), the outcome stays as it is by default.
    if (!m_surface)
        return outcome;
    // Moving the surface out leaves m_surface empty for the next report, while the local keeps its
    // error text and page ranges alive until the end.
    std::unique_ptr<DocumentPdfSurface> pdf = std::move(m_surface);
    const bool printed = pdf->hasOutput();
    const bool written = pdf->close();
    // An empty report that met no error ends here, before the print service is asked.
    if (!printed && !pdf->hasFailed())
        return outcome;
    // The folder's error is preferred to the surface's, as a missing folder is the cause behind a
    // file that cannot be written.
    if (!written) {
        outcome.kind = Outcome::Kind::Failed;
        outcome.message =
            QStringLiteral("The report could not be laid out as a PDF file, so nothing was "
                           "printed or saved.\n") +
            (m_folderError.isEmpty() ? pdf->errorText() : m_folderError);
        return outcome;
    }

    using Kind = PrintService::Result::Kind;
    bool cancelled = false;
    const std::optional<PrintService::Result> result = askService(pdf->documents(), &cancelled);
    if (cancelled)
        return savedAsPdf(QStringLiteral("Printing was cancelled"));
    // Dividing by 1000.0 keeps fractions: 10000 ms reads "10 seconds", 2500 ms "2.5 seconds".
    if (!result) {
        return savedAsPdf(QStringLiteral("The print service did not answer within %1 seconds")
                              .arg(m_timeLimit.count() / 1000.0));
    }
    // The print service's own words, when it gave any.
    const QString reason =
        result->reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(result->reason);
    switch (result->kind) {
    case Kind::Printed:
        // The one answer that removes the file; on every other one it is the teacher's only copy
        // of the report.
        QFile::remove(m_pdfPath);
        outcome.kind = Outcome::Kind::Printed;
        return outcome;
    case Kind::NoPrinter:
        return savedAsPdf(QStringLiteral("No printer is set up"));
    case Kind::NotRunning:
        return savedAsPdf(QStringLiteral("The print service is not running"));
    case Kind::Refusing:
        // The reason brings its own space and brackets, so without one the sentence simply ends at
        // "jobs".
        return savedAsPdf(
            QStringLiteral("The printer %1 is refusing jobs%2").arg(result->printer, reason));
    case Kind::Failed:
        break;
    }
    // With no printer named, the message speaks of the print service instead.
    if (result->printer.isEmpty())
        return savedAsPdf(
            QStringLiteral("The print service did not take the report%1").arg(reason));
    return savedAsPdf(
        QStringLiteral("The printer %1 did not take the report%2").arg(result->printer, reason));
}
