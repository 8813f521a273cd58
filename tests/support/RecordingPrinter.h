#pragma once

#include "PrinterSurface.h"

#include <QString>
#include <QStringList>

#include <vector>

// A printer surface for tests: keeps every document as pages of lines of
// (column, text) items, and every setting and page request in order. Like
// the real surfaces, a document begins with its first line and a new page
// asked for on a page without lines adds no page.
class RecordingPrinter : public PrinterSurface
{
public:
    struct Page
    {
        Orientation orientation = Orientation::Portrait;
        std::vector<PrintLine> lines;
    };
    using Document = std::vector<Page>;

    void setFontName(const QString& name) override;
    void setFontSize(float points) override;
    void setBold(bool bold) override;
    void setLineSpacing(float points) override;
    void setOrientation(Orientation orientation) override;
    using PrinterSurface::printLine;
    void printLine(const PrintLine& items) override;
    void newPage() override;
    bool endDocument() override;
    QString errorText() const override
    {
        return m_failEnd ? QStringLiteral("paper jam") : QString();
    }

    // From now on endDocument() fails.
    void failEndDocument() { m_failEnd = true; }

    // Ended documents; a document still open is not among them.
    const std::vector<Document>& documents() const { return m_documents; }
    // "font Courier New", "size 9.75", "bold on", "line spacing 9.75",
    // "landscape", "new page", "end".
    const QStringList& events() const { return m_events; }

    // The lines of one page, each described by describe().
    QStringList pageLines(int document, int page) const;
    // Every line of a document, pages one after the other.
    QStringList documentLines(int document) const;

    // A line as text: an item without a tab stop as it stands, an item at
    // stop n as " Tn[text]": "Quiz T30[ 8 ] T37[/]".
    static QString describe(const PrintLine& line);

private:
    std::vector<Document> m_documents;
    Document m_open;
    bool m_inDocument = false;
    bool m_pageBreak = false;
    Orientation m_orientation = Orientation::Portrait;
    bool m_failEnd = false;
    QStringList m_events;
};
