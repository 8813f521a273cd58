#include "TextColumn.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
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
    if (m_condensedToFit)
        condenseWideLines();
}

void TextColumn::condenseWideLines()
{
    const qreal room = width() - 2 * document()->documentMargin();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString line = block.text();
        if (QFontMetricsF(font()).horizontalAdvance(line) <= room)
            continue;
        // The widest stretch that fits; fonts without a condensed face are
        // narrowed by the font engine.
        QFont condensed = font();
        for (int stretch = 95; stretch >= 50; stretch -= 5) {
            condensed.setStretch(stretch);
            if (QFontMetricsF(condensed).horizontalAdvance(line) <= room)
                break;
        }
        QTextCharFormat format;
        format.setFont(condensed, QTextCharFormat::FontPropertiesSpecifiedOnly);
        QTextCursor cursor(block);
        cursor.select(QTextCursor::BlockUnderCursor);
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
}
