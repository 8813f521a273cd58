#pragma once

#include "PrinterSurface.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <vector>

class QFontMetricsF;
class QPagedPaintDevice;
class QPdfWriter;

// The placement every real printer surface shares: the font, the tab stops
// in columns of the font's average character width, lines moved to the next
// line when the print position is past their stop, and pages that break by
// themselves when a line would fall below the bottom. Subclasses put the
// placed lines on paper, into a PDF or into text.
class PagedPrinterSurface : public PrinterSurface
{
public:
    // One item of a placed row: where it starts (device pixels from the left
    // margin) and its tab stop (0 when it follows the previous item).
    struct PlacedItem
    {
        qreal x = 0;
        int column = 0;
        QString text;
    };

    PagedPrinterSurface();
    ~PagedPrinterSurface() override;

    void setFontName(const QString& name) override;
    void setFontSize(float points) override;
    void setBold(bool bold) override;
    void setOrientation(Orientation orientation) override;
    using PrinterSurface::printLine;
    void printLine(const PrintLine& items) override;
    void printPicture(const PrintPicture& picture) override;
    void newPage() override;
    bool endDocument() override;
    void setLineSpacing(float points) override;
    QString errorText() const override { return m_error; }

    // True once any document failed; the first failure's reason stays.
    bool hasFailed() const { return m_failed; }
    // Pages begun and documents ended so far.
    int pageCount() const { return m_pageCount; }
    int documentCount() const { return m_documentCount; }

    // The page size and margins that the PDF and the plain text share: the
    // paper given, with half an inch of margin all round.
    static void setUpPage(QPagedPaintDevice& device, const QPageSize& paper);

protected:
    // The printer whose resolution and page layout place the lines; valid
    // once startDocument() succeeded.
    virtual QPdfWriter& layoutPrinter() = 0;
    // The first output of a document; false (with setError) when the
    // printer cannot start the job.
    virtual bool startDocument(Orientation orientation) = 0;
    // A page break inside the document.
    virtual void startNextPage(Orientation orientation) = 0;
    virtual void drawRow(const std::vector<PlacedItem>& row, qreal baseline, const QFont& font) = 0;
    // A picture at its place on the page (device pixels from the top left
    // of the printable area).
    virtual void drawPicture(const PrintPicture& picture, const QRectF& rect) = 0;
    // The end of a document that printed something.
    virtual bool finishDocument() = 0;
    // The end of a document that printed nothing: no print job, by default
    // no trace either.
    virtual void finishEmptyDocument() {}

    void setError(const QString& error);
    static QPageLayout::Orientation pageOrientation(Orientation orientation);

private:
    bool ensurePage();
    void emitRow(const std::vector<PlacedItem>& row);

    // The distance from one line to the next, and the height a line needs
    // below the print position to fit on the page, in device pixels.
    qreal linePitch(const QFontMetricsF& metrics);
    qreal lineHeight(const QFontMetricsF& metrics);

    QFont m_font;
    float m_lineSpacing = 0; // points; 0: the font's own
    Orientation m_orientation = Orientation::Portrait;
    bool m_inDocument = false;
    bool m_documentFailed = false;
    bool m_pageHasOutput = false;
    bool m_pageBreakPending = false;
    qreal m_y = 0;
    bool m_failed = false;
    QString m_error;
    int m_pageCount = 0;
    int m_documentCount = 0;
};
