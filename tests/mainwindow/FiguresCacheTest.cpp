// The window works the figures out once per change of the sheet, of the
// grading scale or of the grading policy; a refresh after anything else draws from the figures it
// has, and draws exactly what working them out again would draw.
#include "WindowFixture.h"

#include "FiguresOf.h"

#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

class FiguresCacheTest : public WindowFixture
{
protected:
    // Figures worked out afresh for what the window holds now.
    SheetFigures freshFigures() const
    {
        return figuresOf(m_window->document().sheet, m_window->settings().gradingScale,
                         m_window->document().policy);
    }
};

TEST_F(FiguresCacheTest, WorksTheFiguresOutOncePerChange)
{
    struct Case
    {
        const char* intent;
        std::function<void()> act;
        int recalculations;
    };
    const Case cases[] = {
        {"a scroll step down the students", [this] { bar("vsbS")->setValue(2); }, 0},
        {"a scroll across the assignments", [this] { bar("hsbA")->setValue(3); }, 0},
        {"a scroll of the assignment list", [this] { bar("vsbA")->setValue(4); }, 0},
        {"both heading toggles, twice",
         [this] {
             for (int i = 0; i < 2; ++i) {
                 QTest::mouseClick(control("lblStudent"), Qt::LeftButton);
                 QTest::mouseClick(control("lblSN"), Qt::LeftButton);
             }
         },
         0},
        {"a refresh after no change", [this] { m_window->refreshSheet(); }, 0},
        {"a score changed, then the command's refresh",
         [this] {
             m_window->document().sheet.setScore(0, 3, ScoreCell::whole(1));
             m_window->refreshSheet();
             m_window->refreshSheet();
         },
         1},
        {"a student added, then a scroll to the end",
         [this] {
             m_window->document().sheet.appendStudent(QStringLiteral("Zed"), QString());
             bar("vsbS")->setValue(bar("vsbS")->maximum());
         },
         1},
        {"the grading scale changed (which refreshes nothing), then a scroll",
         [this] {
             m_window->settings().gradingScale.thresholds = {60, 50, 40, 30, 20};
             bar("vsbS")->setValue(5);
             bar("vsbS")->setValue(6);
         },
         1},
        {"a grading policy given, then a scroll",
         [this] {
             GradingPolicy policy;
             policy.blanks = BlankCells::NotGraded;
             m_window->document().policy = policy;
             m_window->refreshSheet();
             bar("vsbS")->setValue(5);
         },
         1},
        {"another sheet shown", [this] { show(makeSheet(10, 3)); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        open();
        show(makeSheet(40, 30));
        QSignalSpy recalculated(m_window.get(), &MainWindow::figuresChanged);

        c.act();

        EXPECT_EQ(recalculated.count(), c.recalculations);
        EXPECT_TRUE(m_window->figures() == freshFigures());
    }
}

// Typed scores and their undo change a cell at a time, for which the window
// brings its figures up to date cell by cell: they are always the figures of
// a whole recalculation, worked out once per change. Under a grading policy
// they are worked out whole, and are its figures.
TEST_F(FiguresCacheTest, TypedScoresAndTheirUndoKeepTheFiguresOfAWholeRecalculation)
{
    GradingPolicy notGraded;
    notGraded.blanks = BlankCells::NotGraded;
    for (const std::optional<GradingPolicy>& policy :
         {std::optional<GradingPolicy>(), std::optional<GradingPolicy>(notGraded)}) {
        SCOPED_TRACE(policy ? "under a grading policy" : "without a grading policy");
        open();
        show(makeSheet(30, 12));
        m_window->document().policy = policy;
        m_window->refreshSheet();
        QSignalSpy recalculated(m_window.get(), &MainWindow::figuresChanged);
        auto* entry = m_window->findChild<QLineEdit*>(QStringLiteral("txtEnter"));
        QTest::mouseClick(m_window->centralWidget(), Qt::LeftButton, {}, QPoint(165, 20));
        const char* typed[] = {"E", "0", "10", "7", "3", "E", "9"};
        for (const char* score : typed) {
            SCOPED_TRACE(score);
            QTest::keyClicks(entry, QString::fromLatin1(score));
            QTest::keyClick(entry, Qt::Key_Down);
            EXPECT_TRUE(m_window->figures() == freshFigures());
        }
        // The cell left open as it was joins the last step as typed text.
        QTest::keyClick(entry, Qt::Key_Return);
        EXPECT_EQ(recalculated.count(), 8);
        for (int i = 0; i < 7; ++i) {
            m_window->history().undo();
            EXPECT_TRUE(m_window->figures() == freshFigures()) << i;
        }
        EXPECT_EQ(recalculated.count(), 15);
    }
}

// A window that scrolled on its kept figures shows the same pixels as one
// that worked them out at that very position.
TEST_F(FiguresCacheTest, ScrolledWindowDrawsWhatARecalculationDraws)
{
    GradeSheet sheet = makeSheet(60, 30);
    for (int s = 0; s < 60; ++s)
        sheet.setScore(s % 30, s, ScoreCell::text(QStringLiteral("E")));
    open();
    show(sheet);
    QTest::mouseClick(control("lblSN"), Qt::LeftButton); // ranks, which follow the figures
    bar("vsbS")->setValue(33);
    bar("hsbA")->setValue(12);
    const QImage scrolled = m_window->grab().toImage();

    // The same positions, then a change that gives back the same content,
    // which the window cannot tell from any other change.
    m_window->document().sheet.setScore(0, 0, sheet.score(0, 0));
    QSignalSpy recalculated(m_window.get(), &MainWindow::figuresChanged);
    m_window->refreshSheet();
    ASSERT_EQ(recalculated.count(), 1);
    EXPECT_TRUE(m_window->grab().toImage() == scrolled);
}

} // namespace
