#include "TextColumn.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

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

const std::vector<TextColumn::Stretched>& TextColumn::stretchedFonts()
{
    if (m_stretched.empty() || m_stretched.front().font != font()) {
        m_stretched.clear();
        m_stretched.push_back({font(), QFontMetricsF(font())});
        QFont condensed = font();
        for (int stretch = 95; stretch >= 50; stretch -= 5) {
            condensed.setStretch(stretch);
            m_stretched.push_back({condensed, QFontMetricsF(condensed)});
        }
    }
    return m_stretched;
}

void TextColumn::condenseWideLines()
{
    const qreal room = width() - 2 * document()->documentMargin();
    const std::vector<Stretched>& fonts = stretchedFonts();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString line = block.text();
        if (fonts.front().metrics.horizontalAdvance(line) <= room)
            continue;
        // The widest stretch that fits, else the narrowest; fonts without a
        // condensed face are narrowed by the font engine.
        auto condensed = std::find_if(fonts.begin() + 1, fonts.end(), [&](const Stretched& f) {
            return f.metrics.horizontalAdvance(line) <= room;
        });
        if (condensed == fonts.end())
            --condensed;
        QTextCharFormat format;
        format.setFont(condensed->font, QTextCharFormat::FontPropertiesSpecifiedOnly);
        QTextCursor cursor(block);
        cursor.select(QTextCursor::BlockUnderCursor);
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
}
