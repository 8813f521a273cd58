/*
 * Paints the two class charts and describes them to assistive technology. The charts are not
 * widgets, so the view's interface creates two child interfaces that reach the widget through
 * their parent and read its current figures and geometry when asked. New figures enter through
 * setStatistics, which schedules a repaint, rewrites the widget's own description and announces
 * the change for both children. Painting and the children's screen rectangles start from the same
 * chartsArea, so a change to the margin moves both.
 */
#include "ClassChartsView.h"

#include "StatisticsCharts.h"
#include "StatisticsText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPen>

#include <array>

namespace {

enum class Chart { Letters, Histogram };

// One of the two charts: its title as the name, its figures as the
// description, its place on screen.
class ChartAccessible : public QAccessibleInterface
{
public:
    // The parent interface is only borrowed: it creates the charts and deletes them in its
    // destructor, so the pointer stays good for a chart's whole life.
    ChartAccessible(QAccessibleInterface* view, Chart chart) : m_view(view), m_chart(chart) {}

    bool isValid() const override { return m_view->isValid(); }
    // No QObject stands behind a chart, so validity and window are asked of the view's interface
    // instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view->window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_view; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Chart; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        // Once the widget is gone the view's interface has no object, and view() below would give
        // a null pointer.
        if (!isValid())
            return QString();
        const bool letters = m_chart == Chart::Letters;
        if (t == QAccessible::Name)
            return letters ? StatisticsText::lettersTitle : StatisticsText::histogramTitle;
        if (t == QAccessible::Description) {
            const ClassStatistics& figures = view()->statistics();
            return letters ? StatisticsText::lettersLine(figures)
                           : StatisticsText::histogramLine(figures);
        }
        return QString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const auto [letters, histogram] = StatisticsCharts::classChartRects(view()->chartsArea());
        // Rounds outwards to whole pixels, so no part of the chart is lost: edges at 10.4 and 50.2
        // become 10 and 51.
        const QRect local = (m_chart == Chart::Letters ? letters : histogram).toAlignedRect();
        return QRect(view()->mapToGlobal(local.topLeft()), local.size());
    }

private:
    ClassChartsView* view() const { return static_cast<ClassChartsView*>(m_view->object()); }

    QAccessibleInterface* m_view;
    Chart m_chart;
};

class ClassChartsAccessible : public QAccessibleWidget
{
public:
    explicit ClassChartsAccessible(ClassChartsView* view)
        : QAccessibleWidget(view, QAccessible::Grouping)
    {
        // Registering hands the interface to Qt's cache, which owns it from then on; only the id
        // is kept here. The order fixes the child indexes: 0 for the letters, 1 for the histogram.
        m_charts[0] =
            QAccessible::registerAccessibleInterface(new ChartAccessible(this, Chart::Letters));
        m_charts[1] =
            QAccessible::registerAccessibleInterface(new ChartAccessible(this, Chart::Histogram));
    }
    ~ClassChartsAccessible() override
    {
        // Deleting by id removes the chart from Qt's cache as well, so no later lookup finds a
        // chart whose parent is gone.
        for (const QAccessible::Id id : m_charts)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(m_charts.size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return QAccessible::accessibleInterface(m_charts[size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            // Comparing pointers works because the cache returns the same registered object for an
            // id each time.
            if (QAccessible::accessibleInterface(m_charts[size_t(i)]) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* chart = child(i);
            // Both the point and the chart's rectangle are in screen coordinates, so no mapping is
            // needed. A point in the margin belongs to neither chart and gives null.
            if (chart->rect().contains(x, y))
                return chart;
        }
        return nullptr;
    }

private:
    std::array<QAccessible::Id, 2> m_charts{};
};

} // namespace

ClassChartsView::ClassChartsView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("charts"));
    setAccessibleName(QStringLiteral("Class charts"));
    // Tab stops here, so that a screen reader reads both charts' figures.
    setFocusPolicy(Qt::TabFocus);
    setMinimumHeight(fontMetrics().height() * 11);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ClassChartsView::setStatistics(const ClassStatistics& figures)
{
    // The figures are stored first because setting the description notifies assistive technology,
    // which may read the charts' texts back at once.
    m_figures = figures;
    update();
    setAccessibleDescription(StatisticsText::lettersLine(figures) + QStringLiteral(". ") +
                             StatisticsText::histogramLine(figures) + QStringLiteral("."));
    // With no assistive technology listening, this avoids building the interfaces just to send
    // events nobody receives.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(this);
    // The loop condition also covers a null view interface. Each chart gets its own event, since
    // the widget's description change does not speak for its children.
    for (int i = 0; view && i < view->childCount(); ++i) {
        QAccessibleEvent event(view->child(i), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QRectF ClassChartsView::chartsArea() const
{
    const qreal margin = StatisticsCharts::pictureMargin;
    return QRectF(rect()).adjusted(margin, margin, -margin, -margin);
}

QAccessibleInterface* ClassChartsView::createAccessible(ClassChartsView* view)
{
    return new ClassChartsAccessible(view);
}

void ClassChartsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    StatisticsCharts::drawClassCharts(painter, chartsArea(), m_figures, font());
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // A pen two pixels wide straddles its line, so the frame is moved in by one: in a widget
        // 200 wide the right line lies at 199 and covers 198 to 200.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void ClassChartsView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The frame depends on the focus, so gaining or losing it needs a repaint.
    update();
}

void ClassChartsView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
