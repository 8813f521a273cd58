#include "EntryField.h"

#include <QKeyEvent>
#include <QValidator>

namespace {

// An edit may not make the text longer than the typing limit, unless it
// leaves a longer text no longer than it was.
class TypingLimit : public QValidator
{
public:
    TypingLimit(int limit, QLineEdit* edit) : QValidator(edit), m_limit(limit), m_edit(edit) {}

    State validate(QString& input, int&) const override
    {
        if (input.size() <= m_limit || input.size() <= m_edit->text().size())
            return Acceptable;
        return Invalid;
    }

private:
    int m_limit;
    QLineEdit* m_edit;
};

} // namespace

EntryField::EntryField(int typingLimit, QWidget* parent)
    : QLineEdit(parent), m_typingLimit(typingLimit)
{
    setValidator(new TypingLimit(typingLimit, this));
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
