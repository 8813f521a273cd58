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
    // The menus' Ctrl shortcuts (Ctrl+X for Exit, Ctrl+A for Add Assignment)
    // win over the box's own editing keys; the box holds three characters.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier) {
            event->ignore();
            return false;
        }
    }
    return QLineEdit::event(event);
}

void EntryField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed();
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
