#pragma once

#include <QLabel>

// A heading that switches between two modes: a click of any mouse button
// reports it, and so does Space while the heading has the focus, which only
// Tab gives it (a click leaves the focus where it was). A focused heading is
// outlined inside its border. Assistive technology reads it as a toggle
// button, checked in its second mode.
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

    // The second mode (shown by the caption the owner sets).
    void setToggled(bool toggled);
    bool isToggled() const { return m_toggled; }

    // As a click does.
    void toggle() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_toggled = false;
};
