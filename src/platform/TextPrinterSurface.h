#pragma once

#include "PagedPrinterSurface.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QString>

// The printed lines as plain text, paginated exactly as the PDF: each item
// starts at the character column of its tab stop (an item whose stop lies
// left of the text so far starts a new line at that column), a page break is
// a line holding only a form feed and the end of a document a line holding
// only two form feeds, also for a document that printed nothing.
class TextPrinterSurface : public PagedPrinterSurface
{
public:
    explicit TextPrinterSurface(const QPageSize& paper);

    // Every line so far, each ending in "\n".
    const QString& text() const { return m_text; }

protected:
    QPdfWriter& layoutPrinter() override { return m_printer; }
    bool startDocument(Orientation orientation) override;
    void startNextPage(Orientation orientation) override;
    void drawRow(const std::vector<PlacedItem>& row, qreal baseline, const QFont& font) override;
    // The picture's text lines, each from the left margin.
    void drawPicture(const PrintPicture& picture, const QRectF& rect) override;
    bool finishDocument() override;
    void finishEmptyDocument() override;

private:
    // Never printed on: it gives the PDF's resolution, page and metrics.
    QBuffer m_nowhere;
    QPdfWriter m_printer{&m_nowhere};
    QString m_text;
};
