/*
 * Prints the pages laid out by the base class on a system printer, with one painter kept open from
 * startDocument() to finishDocument(). Rows and pictures can be drawn only between those two.
 */
#include "SystemPrinterSurface.h"

#include <QPrinter>

// The first printer object exists so that layoutPrinter() has one to return before a document
// starts.
SystemPrinterSurface::SystemPrinterSurface(const QPrinterInfo& printer, const QString& jobName)
    : m_info(printer), m_jobName(jobName), m_printer(std::make_unique<QPrinter>(m_info))
{
}

SystemPrinterSurface::~SystemPrinterSurface()
{
    // The painter must end while the printer it draws on still exists.
    if (m_painter.isActive())
        m_painter.end();
}

bool SystemPrinterSurface::startDocument(Orientation orientation)
{
    // A printer object whose begin() failed cannot be used again.
    m_printer = std::make_unique<QPrinter>(m_info, QPrinter::HighResolution);
    m_printer->setDocName(m_jobName);
    m_printer->setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
    m_printer->setPageOrientation(pageOrientation(orientation));
    // QPrinter falls back to PDF output when it has no valid printer, so any format but the native
    // one counts as a failure.
    if (m_printer->outputFormat() != QPrinter::NativeFormat || !m_painter.begin(m_printer.get())) {
        setError(QStringLiteral("The printer %1 could not start the print job.")
                     .arg(m_info.printerName()));
        return false;
    }
    return true;
}

void SystemPrinterSurface::startNextPage(Orientation orientation)
{
    // Set before newPage(), because it applies to the page begun next.
    m_printer->setPageOrientation(pageOrientation(orientation));
    m_printer->newPage();
}

void SystemPrinterSurface::drawRow(const std::vector<PlacedItem>& row, qreal baseline,
                                   const QFont& font)
{
    m_painter.setFont(QFont(font, m_printer.get()));
    for (const PlacedItem& item : row)
        m_painter.drawText(QPointF(item.x, baseline), item.text);
}

void SystemPrinterSurface::drawPicture(const PrintPicture& picture, const QRectF& rect)
{
    // Keeps the picture's pen, font or transform from affecting later rows.
    m_painter.save();
    picture.draw(m_painter, rect);
    m_painter.restore();
}

bool SystemPrinterSurface::finishDocument()
{
    if (!m_painter.end()) {
        setError(QStringLiteral("The printer %1 could not finish the print job.")
                     .arg(m_info.printerName()));
        return false;
    }
    return true;
}
