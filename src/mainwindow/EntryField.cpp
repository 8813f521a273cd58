#include "EntryField.h"

#include <QKeyEvent>
#include <QValidator>

namespace {

// An edit may not make the text longer than the typing limit, unless it
// leaves a longer text no longer than it was.
class TypingLimit : public QValidator
{
public:
    TypingLimit(int limit, QObject* parent) : QValidator(parent), m_limit(limit) {}

    void remember(const QString& text) { m_length = text.size(); }

    State validate(QString& input, int&) const override
    {
        if (input.size() <= m_limit || input.size() <= m_length)
            return Acceptable;
        return Invalid;
    }

private:
    int m_limit;
    qsizetype m_length = 0;
};

} // namespace

EntryField::EntryField(int typingLimit, QWidget* parent)
    : QLineEdit(parent), m_typingLimit(typingLimit)
{
    auto* validator = new TypingLimit(typingLimit, this);
    setValidator(validator);
    connect(this, &QLineEdit::textChanged, this,
            [validator](const QString& text) { validator->remember(text); });
}

bool EntryField::event(QEvent* event)
{
    // Cut, Copy and Paste act on the box's text (Ctrl+X is Exit everywhere
    // else); the menus' other Ctrl shortcuts (Ctrl+A for Add Assignment) win
    // over the box's own editing keys, as the box holds three characters.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool clipboardKey = key->matches(QKeySequence::Cut) ||
                                  key->matches(QKeySequence::Copy) ||
                                  key->matches(QKeySequence::Paste);
        if ((key->modifiers() & Qt::ControlModifier) && !clipboardKey) {
            event->ignore();
            return false;
        }
    }
    // Tab and Shift+Tab move to the neighbouring assignment instead of
    // moving the focus to the next control.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            if (const auto move = moveOf(*key)) {
                event->accept();
                emit moveRequested(move->first, move->second);
                return true;
            }
        }
    }
    return QLineEdit::event(event);
}

std::optional<std::pair<int, int>> EntryField::moveOf(const QKeyEvent& key) const
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool wholeSelected = !text().isEmpty() && selectedText() == text();
    const bool atStart = wholeSelected || (!hasSelectedText() && cursorPosition() == 0);
    const bool atEnd =
        wholeSelected || (!hasSelectedText() && cursorPosition() == int(text().size()));
    switch (key.key()) {
    case Qt::Key_Down:
        return std::pair{1, 0};
    case Qt::Key_Up:
        return std::pair{-1, 0};
    case Qt::Key_Tab:
        return std::pair{0, shift ? -1 : 1};
    case Qt::Key_Backtab:
        return std::pair{0, -1};
    case Qt::Key_Right:
        if (!shift && atEnd)
            return std::pair{0, 1};
        break;
    case Qt::Key_Left:
        if (!shift && atStart)
            return std::pair{0, -1};
        break;
    default:
        break;
    }
    return std::nullopt;
}

void EntryField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed();
        return;
    }
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
        emit escapePressed();
        return;
    }
    if (const auto move = moveOf(*event)) {
        event->accept();
        emit moveRequested(move->first, move->second);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EntryField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit focusGained();
}

void EntryField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit focusLost();
}
