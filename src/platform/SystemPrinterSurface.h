#pragma once

#include "PagedPrinterSurface.h"

#include <QPainter>
#include <QPrinterInfo>
#include <QString>

#include <memory>

class QPrinter;

// The system printer (through CUPS): every document is one print job on a
// printer object of its own, so a job that failed leaves nothing behind.
class SystemPrinterSurface : public PagedPrinterSurface
{
public:
    SystemPrinterSurface(const QPrinterInfo& printer, const QString& jobName);
    ~SystemPrinterSurface() override;

    QString printerName() const { return m_info.printerName(); }

protected:
    QPrinter& layoutPrinter() override { return *m_printer; }
    bool startDocument(Orientation orientation) override;
    void startNextPage(Orientation orientation) override;
    void drawRow(const std::vector<PlacedItem>& row, qreal baseline, const QFont& font) override;
    void drawPicture(const PrintPicture& picture, const QRectF& rect) override;
    bool finishDocument() override;

private:
    QPrinterInfo m_info;
    QString m_jobName;
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
};
