#pragma once

#include <QLineEdit>

#include <optional>
#include <utility>

// The in-place score entry box. Typing is limited to a few characters, but a
// longer value put in by the program is shown whole, so opening and leaving
// a cell never cuts its value. Reports Enter, Escape, every loss of the
// focus and the keys that move to a neighbouring cell: Down and Up, Tab and
// Shift+Tab, and Right and Left when the caret is at that end of the text (or
// the whole text is selected, as when the cell has just been opened). Cut,
// Copy and Paste work on its text; the menus' other Ctrl shortcuts go to the
// menus.
class EntryField : public QLineEdit
{
    Q_OBJECT
public:
    EntryField(int typingLimit, QWidget* parent = nullptr);

    int typingLimit() const { return m_typingLimit; }

signals:
    void enterPressed();
    void escapePressed();
    // By one student (+1 the next, -1 the previous) or one assignment.
    void moveRequested(int students, int assignments);
    void focusLost();
    void focusGained();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The move a key asks for, if any: {students, assignments}.
    std::optional<std::pair<int, int>> moveOf(const QKeyEvent& key) const;

    int m_typingLimit;
};
