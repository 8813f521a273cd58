// The events the window sends assistive technology: the focus following the
// cursor, a change of the sheet as a model change and name changes (not a
// storm of text deletions), the headings' state. Qt sends accessibility
// events only where the platform has accessibility, which the offscreen
// platform has not: these tests run on a virtual X server.

#include "AccessibilityFixture.h"

#include "ClickableLabel.h"

#include <vector>

namespace {

// What an event said: its type, and the role, name and object name of what
// it came from (read when it was sent).
struct Seen
{
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QString objectName;
    int modelChange = -1; // a table model change's type
};

std::vector<Seen>& seen()
{
    static std::vector<Seen> events;
    return events;
}

void record(QAccessibleEvent* event)
{
    QAccessibleInterface* source = event->accessibleInterface();
    Seen s{event->type(), source ? source->role() : QAccessible::NoRole,
           source ? source->text(QAccessible::Name) : QString(),
           event->object() ? event->object()->objectName() : QString()};
    if (event->type() == QAccessible::TableModelChanged)
        s.modelChange = static_cast<QAccessibleTableModelChangeEvent*>(event)->modelChangeType();
    seen().push_back(s);
}

std::vector<Seen> of(QAccessible::Event type)
{
    std::vector<Seen> found;
    for (const Seen& s : seen())
        if (s.type == type)
            found.push_back(s);
    return found;
}

class AccessibilityEventsTest : public AccessibilityFixture
{
protected:
    // Events go to the recorder, as they would go to the accessibility bus.
    void SetUp() override
    {
        seen().clear();
        QAccessible::installUpdateHandler(&record);
        // Qt turns accessibility on once it has found the accessibility bus.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            << "no accessibility bus";
    }
    void TearDown() override
    {
        m_window.reset();
        QAccessible::installUpdateHandler(nullptr);
    }
};

} // namespace

// The focus follows the cursor from cell to cell and into the entry box.
TEST_F(AccessibilityEventsTest, TheFocusFollowsTheCursorAndTheBoxNamesItsCell)
{
    open();
    show(classSheet());
    grid()->clearFocus();
    grid()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_FALSE(of(QAccessible::Focus).empty());
    EXPECT_EQ(of(QAccessible::Focus).back().role, QAccessible::Cell);
    EXPECT_EQ(of(QAccessible::Focus).back().name, QStringLiteral("8"));

    press(Qt::Key_Right);
    EXPECT_EQ(of(QAccessible::Focus).back().name, QStringLiteral("7.5"));
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(of(QAccessible::Focus).back().name, QStringLiteral("blank"));

    press(Qt::Key_Return);
    EXPECT_EQ(of(QAccessible::Focus).back().name,
              QStringLiteral("Adams-Whitfield, Olivia, Test 4, 10 points"));
    EXPECT_EQ(of(QAccessible::Focus).back().objectName, QStringLiteral("txtEnter"));
    press(Qt::Key_Escape);
    EXPECT_EQ(of(QAccessible::Focus).back().name, QStringLiteral("blank"));
}

// A typed score sends one model change of the table and a name change for
// each cell the assistive technology holds whose text changed, and none of
// the text columns says it was deleted and typed again; a change of the
// table's shape resets it.
TEST_F(AccessibilityEventsTest, AChangeSendsModelAndNameChangesNotTextStorms)
{
    open();
    show(classSheet());
    // Cells read before: the score, its student's percentage and rank, an
    // average and a cell of another student.
    const std::pair<int, int> held[] = {{0, 4}, {0, 17}, {0, 19}, {30, 4}, {5, 5}};
    std::vector<QString> before;
    for (const auto& [row, column] : held)
        before.push_back(text(row, column));
    seen().clear();

    grid()->setCursor({1, 5, 0});
    grid()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_0);
    press(Qt::Key_Return);

    EXPECT_EQ(text(0, 4), QStringLiteral("0"));
    EXPECT_NE(text(0, 17), before[1]);
    const auto models = of(QAccessible::TableModelChanged);
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0].modelChange, QAccessibleTableModelChangeEvent::DataChanged);
    QStringList renamed;
    for (const Seen& s : of(QAccessible::NameChanged))
        if (s.role == QAccessible::Cell)
            renamed << s.name;
    QStringList changed;
    for (size_t i = 0; i < before.size(); ++i) {
        const QString now = text(held[i].first, held[i].second);
        if (now != before[i])
            changed << now;
    }
    renamed.sort();
    changed.sort();
    EXPECT_EQ(renamed, changed);
    for (const QAccessible::Event type :
         {QAccessible::TextRemoved, QAccessible::TextInserted, QAccessible::TextUpdated}) {
        for (const Seen& s : of(type))
            EXPECT_EQ(s.objectName, QStringLiteral("txtEnter")) << int(type);
    }

    // A student more: the table is reset and read afresh.
    seen().clear();
    m_window->document().sheet.appendStudent(QStringLiteral("Zimmer, Ada"), QString());
    m_window->refreshSheet();
    const auto reset = of(QAccessible::TableModelChanged);
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(reset[0].modelChange, QAccessibleTableModelChangeEvent::ModelReset);
    EXPECT_EQ(tableOf()->rowCount(), 33);
    EXPECT_EQ(rowHeader(30), QStringLiteral("Zimmer, Ada"));
    EXPECT_EQ(text(0, 4), QStringLiteral("0"));
}

// A toggled heading tells its new state and name.
TEST_F(AccessibilityEventsTest, AHeadingSaysItsNewMode)
{
    open();
    show(classSheet());
    auto* heading = m_window->findChild<ClickableLabel*>(QStringLiteral("lblStudent"));
    seen().clear();
    heading->toggle();
    ASSERT_EQ(of(QAccessible::StateChanged).size(), 1u);
    EXPECT_EQ(of(QAccessible::StateChanged)[0].objectName, QStringLiteral("lblStudent"));
    ASSERT_FALSE(of(QAccessible::NameChanged).empty());
    EXPECT_EQ(of(QAccessible::NameChanged).back().name, QStringLiteral("Student Alias"));
    EXPECT_FALSE(of(QAccessible::DescriptionChanged).empty());
}
