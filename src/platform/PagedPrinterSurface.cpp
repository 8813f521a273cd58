#include "PagedPrinterSurface.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>

namespace {

// Tolerance for comparing positions in device pixels.
constexpr qreal positionSlack = 0.01;

} // namespace

PagedPrinterSurface::PagedPrinterSurface()
{
    // Until a report sets its own, the program's default print font (as a
    // PrintFont starts).
    m_font.setFamily(QStringLiteral("Times New Roman"));
    m_font.setPointSizeF(14.0);
}

PagedPrinterSurface::~PagedPrinterSurface() = default;

void PagedPrinterSurface::setUpPage(QPagedPaintDevice& printer, const QPageSize& paper)
{
    // Half an inch of margin leaves room for the chart's 120 columns in
    // landscape, on Letter and A4 alike.
    printer.setPageSize(paper);
    printer.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
}

void PagedPrinterSurface::setFontName(const QString& name)
{
    m_font.setFamily(name);
}

void PagedPrinterSurface::setFontSize(float points)
{
    if (points > 0)
        m_font.setPointSizeF(points);
}

void PagedPrinterSurface::setBold(bool bold)
{
    m_font.setBold(bold);
}

void PagedPrinterSurface::setOrientation(Orientation orientation)
{
    m_orientation = orientation;
}

void PagedPrinterSurface::setError(const QString& error)
{
    if (!m_failed)
        m_error = error;
    m_failed = true;
    m_documentFailed = true;
}

// Makes sure a page is there to print on: starts the document on its first
// output and makes the page break that a new page asked for.
bool PagedPrinterSurface::ensurePage()
{
    if (!m_inDocument) {
        m_inDocument = true;
        m_documentFailed = !startDocument(m_orientation);
        if (m_documentFailed)
            return false;
        m_pageHasOutput = false;
        m_pageBreakPending = false;
        m_y = 0;
        ++m_pageCount;
    }
    if (m_documentFailed)
        return false;
    if (m_pageBreakPending) {
        startNextPage(m_orientation);
        m_pageBreakPending = false;
        m_pageHasOutput = false;
        m_y = 0;
        ++m_pageCount;
    }
    return true;
}

void PagedPrinterSurface::printLine(const PrintLine& items)
{
    if (!ensurePage())
        return;
    const QFontMetricsF metrics(m_font, &layoutPrinter());
    const qreal columnWidth = metrics.averageCharWidth();

    std::vector<std::vector<PlacedItem>> rows(1);
    qreal x = 0;
    for (const PrintItem& item : items) {
        if (item.column > 0) {
            // An item that overruns its stop by less than a tenth of a
            // character (a heading measured a hair wider than its columns)
            // stays on its line.
            const qreal stop = (item.column - 1) * columnWidth;
            if (x > stop + columnWidth / 10)
                rows.emplace_back();
            x = stop;
        }
        rows.back().push_back({x, item.column, item.text});
        x += metrics.horizontalAdvance(item.text);
    }
    for (const auto& row : rows)
        emitRow(row);
}

void PagedPrinterSurface::emitRow(const std::vector<PlacedItem>& row)
{
    const QFontMetricsF metrics(m_font, &layoutPrinter());
    const qreal pageHeight =
        layoutPrinter().pageLayout().paintRectPixels(layoutPrinter().resolution()).height();
    if (m_pageHasOutput && m_y + lineHeight(metrics) > pageHeight + positionSlack) {
        m_pageBreakPending = true;
        if (!ensurePage())
            return;
    }
    drawRow(row, m_y + metrics.ascent(), m_font);
    m_y += linePitch(metrics);
    m_pageHasOutput = true;
}

void PagedPrinterSurface::setLineSpacing(float points)
{
    m_lineSpacing = points > 0 ? points : 0;
}

qreal PagedPrinterSurface::linePitch(const QFontMetricsF& metrics)
{
    if (m_lineSpacing == 0)
        return metrics.lineSpacing();
    return m_lineSpacing * layoutPrinter().resolution() / 72.0;
}

qreal PagedPrinterSurface::lineHeight(const QFontMetricsF& metrics)
{
    // Lines set closer than the font's spacing still need room for the
    // glyphs of the last one.
    if (m_lineSpacing == 0)
        return metrics.lineSpacing();
    return std::max(linePitch(metrics), metrics.ascent() + metrics.descent());
}

void PagedPrinterSurface::printPicture(const PrintPicture& picture)
{
    if (!ensurePage())
        return;
    const QPdfWriter& printer = layoutPrinter();
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    QSizeF size = picture.size * (printer.resolution() / 72.0);
    if (size.isEmpty())
        return;
    size.scale(size.boundedTo(page), Qt::KeepAspectRatio);
    if (m_pageHasOutput && m_y + size.height() > page.height() + positionSlack) {
        m_pageBreakPending = true;
        if (!ensurePage())
            return;
    }
    drawPicture(picture, QRectF(QPointF(0, m_y), size));
    m_y += size.height();
    m_pageHasOutput = true;
}

void PagedPrinterSurface::newPage()
{
    if (m_inDocument && m_pageHasOutput)
        m_pageBreakPending = true;
}

bool PagedPrinterSurface::endDocument()
{
    if (!m_inDocument) {
        finishEmptyDocument(); // nothing printed: no print job
        return true;
    }
    m_inDocument = false;
    m_pageBreakPending = false;
    if (m_documentFailed)
        return false;
    ++m_documentCount;
    return finishDocument();
}

QPageLayout::Orientation PagedPrinterSurface::pageOrientation(Orientation orientation)
{
    return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}
