#pragma once

#include "ClassStatistics.h"

#include <QWidget>

class QAccessibleInterface;

// The two class charts of the statistics window side by side on white, as
// large as the window lets them be: the letter grades and the histogram of
// the percentages. Assistive technology reads each chart by its title, with
// its data as the description ("Letter grades: A 3, B 8, ..."); Tab stops on
// the pair, which then describes both.
class ClassChartsView : public QWidget
{
    Q_OBJECT
public:
    explicit ClassChartsView(QWidget* parent = nullptr);

    void setStatistics(const ClassStatistics& figures);
    const ClassStatistics& statistics() const { return m_figures; }

    // Where the charts are drawn: the widget within the pictures' margin.
    QRectF chartsArea() const;

    // The interface for the accessibility factory.
    static QAccessibleInterface* createAccessible(ClassChartsView* view);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ClassStatistics m_figures;
};
