#pragma once

#include "PrintDestination.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class PagedPrinterSurface;

// The default printer when the system has one; otherwise a PDF file in the
// reports folder, named after the report, the sheet and the date and time,
// and opened in the desktop's viewer.
class DesktopPrintDestination : public PrintDestination
{
public:
    // Whether the system has a default printer.
    using PrinterCheck = std::function<bool()>;
    // Shows a file in the desktop's viewer.
    using FileOpener = std::function<void(const QString& path)>;
    using Clock = std::function<QDateTime()>;

    // The real desktop: QPrinterInfo's default printer, QDesktopServices, now.
    explicit DesktopPrintDestination(const QString& reportsFolder);
    DesktopPrintDestination(const QString& reportsFolder, PrinterCheck hasPrinter,
                            FileOpener openFile, Clock now);
    ~DesktopPrintDestination() override;

    // The "Reports" folder of an application folder.
    static QString reportsFolderOf(const QString& applicationFolder);
    // "Full Report - Math - 2026-12-18 09.30.00.pdf"; characters that do not
    // belong in a file name become "_".
    static QString pdfFileName(const QString& reportName, const QString& sheetName,
                               const QDateTime& at);

    PrinterSurface& open(const QString& reportName, const QString& sheetName) override;
    Outcome close() override;

private:
    QString freePdfPath(const QString& reportName, const QString& sheetName) const;

    QString m_reportsFolder;
    PrinterCheck m_hasPrinter;
    FileOpener m_openFile;
    Clock m_now;
    std::unique_ptr<PagedPrinterSurface> m_surface;
    bool m_toPdf = false;
    QString m_pdfPath;
    QString m_folderError;
};
