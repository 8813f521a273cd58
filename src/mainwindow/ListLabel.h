#pragma once

#include <QLabel>

// A label whose lines sit at a fixed pitch, so that they line up with the
// lines of the text columns beside it.
class ListLabel : public QLabel
{
public:
    explicit ListLabel(int linePitch, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_linePitch;
};
