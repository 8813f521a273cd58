/*
 * Answers Qt's requests for an accessibility interface: the registered function compares the class
 * name it is given and returns a matching interface, or null to pass. The heading interface keeps
 * no mode of its own. It reads the label's toggled state on each query and turns an action into
 * the label's clicked signal, so whoever handles that signal does the switching.
 */
#include "AccessibleFactory.h"

#include "ClassChartsView.h"
#include "ClickableLabel.h"
#include "GridAccessible.h"
#include "ScoreGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A heading toggle: a toggle button, checked in its second mode, that Space
// or the toggle action switches.
class HeadingAccessible : public QAccessibleWidget
{
public:
    explicit HeadingAccessible(ClickableLabel* heading)
        : QAccessibleWidget(heading, QAccessible::Button)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = heading()->isToggled();
        return state;
    }

    QStringList actionNames() const override
    {
        // Toggle and press are both offered and doAction treats them alike, so a client that knows
        // only one of them can still switch the heading.
        return QStringList{toggleAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override
    {
        if (actionName == toggleAction() || actionName == pressAction())
            heading()->toggle();
        else
            QAccessibleWidget::doAction(actionName);
    }
    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == toggleAction() || actionName == pressAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    ClickableLabel* heading() const { return static_cast<ClickableLabel*>(widget()); }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("ScoreGrid"))
        return GridAccessible::create(static_cast<ScoreGrid*>(object));
    if (className == QLatin1String("ClickableLabel"))
        return new HeadingAccessible(static_cast<ClickableLabel*>(object));
    if (className == QLatin1String("ClassChartsView"))
        return ClassChartsView::createAccessible(static_cast<ClassChartsView*>(object));
    // A window of its own, announced as one (a plain widget reads as a filler).
    if (className == QLatin1String("StatisticsWindow"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    // Null makes Qt try its other factories and then the name of the object's base class, so
    // controls not named here end with Qt's own interface.
    return nullptr;
}

} // namespace

void installAccessibleFactory()
{
    // The static initialiser runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    (void)installed;
}
