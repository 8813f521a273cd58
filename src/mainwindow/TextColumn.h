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

private:
    Qt::Alignment m_alignment;
    int m_linePitch;
};
