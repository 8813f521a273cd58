#include "DesktopPrintDestination.h"

#include "PdfPrinterSurface.h"
#include "SystemPrinterSurface.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QUrl>

DesktopPrintDestination::DesktopPrintDestination(const QString& reportsFolder)
    : DesktopPrintDestination(
          reportsFolder, [] { return !QPrinterInfo::defaultPrinter().isNull(); },
          [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); },
          [] { return QDateTime::currentDateTime(); })
{
}

DesktopPrintDestination::DesktopPrintDestination(const QString& reportsFolder,
                                                 PrinterCheck hasPrinter, FileOpener openFile,
                                                 Clock now)
    : m_reportsFolder(reportsFolder), m_hasPrinter(std::move(hasPrinter)),
      m_openFile(std::move(openFile)), m_now(std::move(now))
{
}

DesktopPrintDestination::~DesktopPrintDestination() = default;

QString DesktopPrintDestination::reportsFolderOf(const QString& applicationFolder)
{
    return QDir(applicationFolder).filePath(QStringLiteral("Reports"));
}

QString DesktopPrintDestination::pdfFileName(const QString& reportName, const QString& sheetName,
                                             const QDateTime& at)
{
    // The sheet's name comes from the teacher (or a file): keep it to
    // characters that cannot leave the folder or upset a file system.
    QString sheet;
    for (const QChar c : sheetName.trimmed())
        sheet += (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_') ? c : u'_';
    if (sheet.isEmpty())
        sheet = QStringLiteral("Untitled");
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
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(name.chopped(4) + QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

PrinterSurface& DesktopPrintDestination::open(const QString& reportName, const QString& sheetName)
{
    m_folderError.clear();
    m_toPdf = !m_hasPrinter();
    if (!m_toPdf) {
        m_surface =
            std::make_unique<SystemPrinterSurface>(QPrinterInfo::defaultPrinter(), reportName);
        return *m_surface;
    }
    if (!QDir().mkpath(m_reportsFolder))
        m_folderError = QStringLiteral("The folder %1 could not be created.")
                            .arg(QDir::toNativeSeparators(m_reportsFolder));
    m_pdfPath = freePdfPath(reportName, sheetName);
    m_surface = std::make_unique<PdfPrinterSurface>(m_pdfPath, reportName);
    return *m_surface;
}

PrintDestination::Outcome DesktopPrintDestination::close()
{
    Outcome outcome;
    if (!m_surface)
        return outcome;
    std::unique_ptr<PagedPrinterSurface> surface = std::move(m_surface);
    if (!m_toPdf) {
        if (surface->hasFailed()) {
            outcome.kind = Outcome::Kind::Failed;
            outcome.message =
                QStringLiteral("The report could not be printed.\n") + surface->errorText();
        } else if (surface->documentCount() > 0) {
            outcome.kind = Outcome::Kind::Printed;
        }
        return outcome;
    }
    auto* pdf = static_cast<PdfPrinterSurface*>(surface.get());
    const bool printed = pdf->hasOutput();
    const bool written = pdf->close();
    if (!printed && !pdf->hasFailed())
        return outcome;
    if (!written) {
        outcome.kind = Outcome::Kind::Failed;
        outcome.message = QStringLiteral("No printer is set up, and the report could not be saved "
                                         "as a PDF file.\n") +
                          (m_folderError.isEmpty() ? pdf->errorText() : m_folderError);
        return outcome;
    }
    outcome.kind = Outcome::Kind::SavedAsPdf;
    outcome.path = m_pdfPath;
    outcome.message = QStringLiteral("No printer is set up, so the report was saved as a PDF "
                                     "file:\n") +
                      QDir::toNativeSeparators(m_pdfPath);
    m_openFile(m_pdfPath);
    return outcome;
}
