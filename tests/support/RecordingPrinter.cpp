/*
 * Records printing calls in two forms: a flat list of events, and documents made of pages of
 * lines. Lines collect in the open document until endDocument() moves it to the finished ones.
 * Printed lines are not events.
 */
#include "RecordingPrinter.h"

#include "NumberText.h"

void RecordingPrinter::setFontName(const QString& name)
{
    m_events << QStringLiteral("font ") + name;
}

void RecordingPrinter::setFontSize(float points)
{
    m_events << QStringLiteral("size ") + numberText(points);
}

void RecordingPrinter::setLineSpacing(float points)
{
    m_events << QStringLiteral("line spacing ") + numberText(points);
}

void RecordingPrinter::setBold(bool bold)
{
    m_events << (bold ? QStringLiteral("bold on") : QStringLiteral("bold off"));
}

void RecordingPrinter::setOrientation(Orientation orientation)
{
    m_orientation = orientation;
    m_events << (orientation == Orientation::Landscape ? QStringLiteral("landscape")
                                                       : QStringLiteral("portrait"));
}

void RecordingPrinter::printLine(const PrintLine& items)
{
    // A page is created only when a line needs it, with the orientation set at that moment; a
    // later change affects the next page.
    if (!m_inDocument || m_pageBreak) {
        m_open.push_back({m_orientation, {}});
        m_inDocument = true;
        m_pageBreak = false;
    }
    m_open.back().lines.push_back(items);
}

void RecordingPrinter::newPage()
{
    m_events << QStringLiteral("new page");
    // Only marks the break. Two requests in a row give one new page, and one just before the end
    // gives none.
    if (m_inDocument && !m_open.back().lines.empty())
        m_pageBreak = true;
}

bool RecordingPrinter::endDocument()
{
    m_events << QStringLiteral("end");
    // The document is kept even when the end is set to fail; without any lines, only the event is
    // recorded.
    if (m_inDocument)
        m_documents.push_back(std::move(m_open));
    m_open.clear();
    m_inDocument = false;
    m_pageBreak = false;
    return !m_failEnd;
}

QString RecordingPrinter::describe(const PrintLine& line)
{
    QString text;
    for (const PrintItem& item : line) {
        // Items at columns 0 and 30 with texts "Quiz" and "8" give "Quiz T30[8]".
        if (item.column > 0)
            text += QStringLiteral(" T%1[%2]").arg(item.column).arg(item.text);
        else
            text += item.text;
    }
    return text;
}

QStringList RecordingPrinter::pageLines(int document, int page) const
{
    QStringList lines;
    for (const PrintLine& line : m_documents.at(document).at(page).lines)
        lines << describe(line);
    return lines;
}

QStringList RecordingPrinter::documentLines(int document) const
{
    QStringList lines;
    for (int p = 0; p < int(m_documents.at(document).size()); ++p)
        lines << pageLines(document, p);
    return lines;
}
