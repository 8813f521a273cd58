#pragma once

#include <QTextEdit>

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
    void condenseWideLines();

    Qt::Alignment m_alignment;
    int m_linePitch;
    bool m_condensedToFit = false;
};
