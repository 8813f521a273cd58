#pragma once

#include <QLineEdit>

// The in-place score entry box. Typing is limited to a few characters, but a
// longer value put in by the program is shown whole, so opening and leaving
// a cell never cuts its value. Reports Enter and every loss of the focus.
class EntryField : public QLineEdit
{
    Q_OBJECT
public:
    EntryField(int typingLimit, QWidget* parent = nullptr);

    int typingLimit() const { return m_typingLimit; }

signals:
    void enterPressed();
    void focusLost();
    void focusGained();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_typingLimit;
};
