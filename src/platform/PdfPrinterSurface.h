#pragma once

#include "PagedPrinterSurface.h"

#include <QPainter>
#include <QPrinter>
#include <QString>

// A PDF file laid out exactly as the printer would print it. Every document
// printed on the surface goes into the one file, each starting on a page of
// its own; close() finishes the file.
class PdfPrinterSurface : public PagedPrinterSurface
{
public:
    PdfPrinterSurface(const QString& path, const QString& title);
    ~PdfPrinterSurface() override;

    // Finishes the file. False (errorText() says why) when it could not be
    // written. A surface that printed nothing writes no file.
    bool close();
    bool hasOutput() const { return m_started; }
    const QString& path() const { return m_path; }

protected:
    QPrinter& layoutPrinter() override { return m_printer; }
    bool startDocument(Orientation orientation) override;
    void startNextPage(Orientation orientation) override;
    void drawRow(const std::vector<PlacedItem>& row, qreal baseline, const QFont& font) override;
    void drawPicture(const PrintPicture& picture, const QRectF& rect) override;
    bool finishDocument() override { return true; }

private:
    QString m_path;
    QPrinter m_printer{QPrinter::HighResolution};
    QPainter m_painter;
    bool m_started = false;
};
