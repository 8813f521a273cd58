#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QTextEdit>

#include <vector>

class QTextCursor;

// A read-only, flat, multi-line text column whose lines sit at a fixed pitch
// (one line per grid row). The program writes it; the teacher cannot type
// into it.
class TextColumn : public QTextEdit
{
public:
    TextColumn(Qt::Alignment alignment, int linePitch, QWidget* parent = nullptr);

    // Lines separated by "\n".
    void setColumnText(const QString& text);
    QString columnText() const { return toPlainText(); }

    // From the next text on, a line wider than the column is set condensed
    // (narrower letters of the same height) so that it shows whole.
    void setCondensedToFit(bool condensed) { m_condensedToFit = condensed; }

private:
    void condenseWideLines(QTextCursor& cursor);
    // The index in stretchedFonts() of the font a line is set in: each line
    // is measured once, since a scroll step sets mostly the same lines again.
    int stretchOfLine(const QString& line);
    // The column's font at each stretch that condensing tries, first the
    // font as it is, with their metrics: made once per font, since a scroll
    // step sets every line again.
    struct Stretched
    {
        QFont font;
        QFontMetricsF metrics;
    };
    const std::vector<Stretched>& stretchedFonts();

    Qt::Alignment m_alignment;
    int m_linePitch;
    QString m_text; // the lines last set
    bool m_hasText = false;
    bool m_condensedToFit = false;
    std::vector<Stretched> m_stretched;
    // The stretch of each line measured at the room m_stretchRoom; a few
    // screens' worth, forgotten all at once when full.
    static constexpr qsizetype rememberedLines = 1024;
    QHash<QString, int> m_stretchOfLine;
    qreal m_stretchRoom = -1;
};
