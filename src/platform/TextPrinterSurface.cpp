/*
 * Collects the printed rows as plain text in m_text, while the base class paginates with a PDF
 * writer that supplies only the page and its metrics. Baselines and fonts are therefore ignored,
 * and only the tab stops place the text.
 */
#include "TextPrinterSurface.h"

#include "PdfPrinterSurface.h"

TextPrinterSurface::TextPrinterSurface(const QPageSize& paper)
{
    m_printer.setResolution(PdfPrinterSurface::resolution);
    setUpPage(m_printer, paper);
}

bool TextPrinterSurface::startDocument(Orientation orientation)
{
    m_printer.setPageOrientation(pageOrientation(orientation));
    return true;
}

void TextPrinterSurface::startNextPage(Orientation orientation)
{
    m_printer.setPageOrientation(pageOrientation(orientation));
    m_text += QStringLiteral("\f\n");
}

void TextPrinterSurface::drawRow(const std::vector<PlacedItem>& row, qreal, const QFont&)
{
    QString line;
    for (const PlacedItem& item : row) {
        if (item.text.isEmpty())
            continue; // prints nothing, so it adds no blanks either
        // Column 7 means six characters before the item: after "Ab" it is padded to "Ab    Cd".
        // Column 0 continues at the end of the line, so it never causes the break below.
        const qsizetype start = item.column > 0 ? item.column - 1 : line.size();
        if (line.size() > start) {
            m_text += line + QLatin1Char('\n');
            line.clear();
        }
        line = line.leftJustified(start, QLatin1Char(' ')) + item.text;
    }
    m_text += line + QLatin1Char('\n');
}

void TextPrinterSurface::drawPicture(const PrintPicture& picture, const QRectF&)
{
    for (const QString& line : picture.text)
        m_text += line + QLatin1Char('\n');
}

bool TextPrinterSurface::finishDocument()
{
    finishEmptyDocument();
    return true;
}

void TextPrinterSurface::finishEmptyDocument()
{
    m_text += QStringLiteral("\f\f\n");
}
