#include "TextColumn.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

TextColumn::TextColumn(Qt::Alignment alignment, int linePitch, QWidget* parent)
    : QTextEdit(parent), m_alignment(alignment), m_linePitch(linePitch)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setFrameStyle(QFrame::NoFrame);
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Never the focus: its own keys (Ctrl+A and the like) would hide the
    // menus' shortcuts.
    setFocusPolicy(Qt::NoFocus);
    document()->setDocumentMargin(1);
    setColumnText(QString());
}

void TextColumn::setColumnText(const QString& text)
{
    setPlainText(text);
    QTextBlockFormat format;
    format.setAlignment(m_alignment);
    format.setLineHeight(m_linePitch, QTextBlockFormat::FixedHeight);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
}
