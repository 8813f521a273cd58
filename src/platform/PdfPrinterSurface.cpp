#include "PdfPrinterSurface.h"

PdfPrinterSurface::PdfPrinterSurface(const QString& path, const QString& title) : m_path(path)
{
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setOutputFileName(path);
    m_printer.setDocName(title);
    m_printer.setCreator(QStringLiteral("Quillery"));
    setUpPage(m_printer);
}

PdfPrinterSurface::~PdfPrinterSurface()
{
    close();
}

bool PdfPrinterSurface::startDocument(Orientation orientation)
{
    if (m_started) {
        // A later document continues the file on a new page.
        startNextPage(orientation);
        return true;
    }
    m_printer.setPageOrientation(pageOrientation(orientation));
    if (!m_painter.begin(&m_printer)) {
        setError(QStringLiteral("The file %1 could not be written.").arg(m_path));
        return false;
    }
    m_started = true;
    return true;
}

void PdfPrinterSurface::startNextPage(Orientation orientation)
{
    m_printer.setPageOrientation(pageOrientation(orientation));
    m_printer.newPage();
}

void PdfPrinterSurface::drawRow(const std::vector<PlacedItem>& row, qreal baseline,
                                const QFont& font)
{
    m_painter.setFont(QFont(font, &m_printer));
    for (const PlacedItem& item : row)
        m_painter.drawText(QPointF(item.x, baseline), item.text);
}

void PdfPrinterSurface::drawPicture(const PrintPicture& picture, const QRectF& rect)
{
    m_painter.save();
    picture.draw(m_painter, rect);
    m_painter.restore();
}

bool PdfPrinterSurface::close()
{
    if (!m_painter.isActive())
        return !hasFailed();
    if (!m_painter.end()) {
        setError(QStringLiteral("The file %1 could not be written.").arg(m_path));
        return false;
    }
    return !hasFailed();
}
