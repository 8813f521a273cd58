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
    // The same lines again (a refresh after a typed score) are left as they
    // are: setting them anew would tell assistive technology that the whole
    // column was deleted and typed again.
    if (m_hasText && text == m_text)
        return;
    m_text = text;
    m_hasText = true;
    setPlainText(text);
    // The formats go in as one edit, so the column is laid out once and not
    // again for every line that is condensed.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    QTextBlockFormat format;
    format.setAlignment(m_alignment);
    format.setLineHeight(m_linePitch, QTextBlockFormat::FixedHeight);
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
    if (m_condensedToFit)
        condenseWideLines(cursor);
    cursor.endEditBlock();
}

const std::vector<TextColumn::Stretched>& TextColumn::stretchedFonts()
{
    if (m_stretched.empty() || m_stretched.front().font != font()) {
        m_stretched.clear();
        m_stretchOfLine.clear();
        m_stretched.push_back({font(), QFontMetricsF(font())});
        QFont condensed = font();
        for (int stretch = 95; stretch >= 50; stretch -= 5) {
            condensed.setStretch(stretch);
            m_stretched.push_back({condensed, QFontMetricsF(condensed)});
        }
    }
    return m_stretched;
}

int TextColumn::stretchOfLine(const QString& line)
{
    const qreal room = width() - 2 * document()->documentMargin();
    const std::vector<Stretched>& fonts = stretchedFonts();
    if (room != m_stretchRoom || m_stretchOfLine.size() >= rememberedLines) {
        m_stretchOfLine.clear();
        m_stretchRoom = room;
    }
    if (const auto known = m_stretchOfLine.constFind(line); known != m_stretchOfLine.cend())
        return *known;
    // The widest stretch that fits, else the narrowest; fonts without a
    // condensed face are narrowed by the font engine.
    auto fitting = std::find_if(fonts.begin(), fonts.end(), [&](const Stretched& f) {
        return f.metrics.horizontalAdvance(line) <= room;
    });
    if (fitting == fonts.end())
        --fitting;
    const int stretch = int(fitting - fonts.begin());
    m_stretchOfLine.insert(line, stretch);
    return stretch;
}

void TextColumn::condenseWideLines(QTextCursor& cursor)
{
    const std::vector<Stretched>& fonts = stretchedFonts();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const int stretch = stretchOfLine(block.text());
        if (stretch == 0)
            continue;
        QTextCharFormat format;
        format.setFont(fonts[size_t(stretch)].font, QTextCharFormat::FontPropertiesSpecifiedOnly);
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
}
