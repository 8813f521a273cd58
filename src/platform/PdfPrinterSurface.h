#pragma once

#include "PagedPrinterSurface.h"

#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QTemporaryFile>

#include <functional>
#include <memory>

// A PDF file laid out exactly as the printer would print it. Every document
// printed on the surface goes into the one file, each starting on a page of
// its own; close() finishes the file.
//
// The printer lays the PDF out in a temporary file beside `path`, and does
// not say when the disk refuses its data; close() checks that the file is
// whole and then hands its bytes to the save routine the surface was given
// (the program's safe save), so `path` either gets the complete PDF or stays
// as it was.
class PdfPrinterSurface : public PagedPrinterSurface
{
public:
    // Dots per inch of the layout, as a high-resolution printer has.
    static constexpr int resolution = 1200;

    // Saves `bytes` as the whole file at `path` in one step, or leaves the
    // file as it was and returns false with *error the reason.
    using FileSave =
        std::function<bool(const QString& path, const QByteArray& bytes, QString* error)>;

    PdfPrinterSurface(const QString& path, const QString& title, FileSave save,
                      const QPageSize& paper);
    ~PdfPrinterSurface() override;

    // Finishes the file. False (errorText() says why, failureReason() the
    // reason alone) when it could not be written. A surface that printed
    // nothing writes no file.
    bool close();
    bool hasOutput() const { return m_started; }
    const QString& path() const { return m_path; }
    const QString& failureReason() const { return m_reason; }

    // Whether `bytes` end as a PDF the printer finished: the end marker, and
    // a cross-reference table where the file says it is, which a lost piece
    // of data anywhere before it would move.
    static bool isCompletePdf(const QByteArray& bytes);

protected:
    QPdfWriter& layoutPrinter() override { return *m_printer; }
    bool startDocument(Orientation orientation) override;
    void startNextPage(Orientation orientation) override;
    void drawRow(const std::vector<PlacedItem>& row, qreal baseline, const QFont& font) override;
    void drawPicture(const PrintPicture& picture, const QRectF& rect) override;
    bool finishDocument() override { return true; }

private:
    void fail(const QString& reason);

    QString m_path;
    FileSave m_save;
    QTemporaryFile m_layout;
    // A PDF writer, not a QPrinter: making a printer object asks the print
    // service for its default printer on the window's thread, which hangs
    // with the service.
    std::unique_ptr<QPdfWriter> m_printer;
    QPainter m_painter;
    bool m_started = false;
    QString m_reason;
};
