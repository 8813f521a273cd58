/*
 * Checks the class statistics window: how it opens and closes, its figures, its saved picture, its
 * keyboard use, what it tells a screen reader and its layout with a large font. The tests open the
 * main window, show a sheet and then run the menu command that creates the statistics window, in
 * that order. Expected values come from the qlytool program, from the shared text and chart
 * functions or from small sums worked out by hand. The window is read through object names, so
 * renaming a widget breaks the lookups here.
 */
#include "StatisticsWindow.h"

#include "ColourContrast.h"
#include "QlytoolProcess.h"
#include "SheetFile.h"
#include "StatisticsJson.h"
#include "StatisticsText.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

namespace {

class StatisticsWindowTest : public WindowFixture
{
protected:
    // Goes through the menu command as a user would, then asks the main window for the result. The
    // pointer can be null if nothing opened, so callers check it before use.
    StatisticsWindow* openStatistics()
    {
        m_window->runMenuCommand(QStringLiteral("mnuStatistics"));
        return m_window->statisticsWindow();
    }

    // A missing label gives "<missing>" instead of an empty text, so a renamed or removed widget
    // shows up in the failure message and cannot pass for a blank figure.
    static QString figureText(const StatisticsWindow& window, const char* name)
    {
        auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<missing>");
    }

    // QTableWidget returns null for a cell without an item and for a row or column out of range;
    // both read as "<missing>", as does an absent table.
    static QString cellText(const StatisticsWindow& window, int row, int column)
    {
        auto* table = window.findChild<QTableWidget*>(QStringLiteral("assignments"));
        QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
        return item ? item->text() : QStringLiteral("<missing>");
    }

    // qlytool stats on the sheet saved as a file.
    QJsonObject qlytoolStats(const GradeSheet& sheet)
    {
        const QString path = m_folder.filePath(QStringLiteral("stats.qly"));
        QString error;
        // ASSERT macros need a function that returns void, so a failed save or run is only
        // recorded here and the caller checks that the JSON is not empty.
        EXPECT_TRUE(writeSheetFile(path, sheet, &error)) << error.toStdString();
        const QlytoolRun run = runQlytool({QStringLiteral("stats"), path});
        EXPECT_EQ(run.exitCode, 0);
        return run.json();
    }
};

// A sheet with every kind of cell: texts that start with a number or do
// not, excused and empty cells, a 0-point assignment.
GradeSheet mixedSheet()
{
    GradeSheet sheet;
    sheet.setTitle(QStringLiteral("Math"));
    sheet.appendAssignment(QStringLiteral("Quiz"), 10);
    sheet.appendAssignment(QStringLiteral("Test"), 40);
    sheet.appendAssignment(QStringLiteral("Bonus"), 0);
    const char* names[] = {"Ann", "Bob", "Cy", "Di", "Ed"};
    for (const char* name : names)
        sheet.appendStudent(QString::fromLatin1(name), QString());
    // Rows are assignments and columns are students, the same order as setScore's first two
    // arguments: cells[1][2] is Cy's "31 late" for Test.
    const ScoreCell cells[3][5] = {
        {ScoreCell::whole(8), ScoreCell::text("E"), ScoreCell::real(7.5), ScoreCell::whole(10),
         ScoreCell()},
        {ScoreCell::text("38"), ScoreCell::whole(20), ScoreCell::text("31 late"),
         ScoreCell::whole(40), ScoreCell::whole(0)},
        {ScoreCell::whole(2), ScoreCell::whole(0), ScoreCell::text("abc"), ScoreCell::whole(5),
         ScoreCell::text("E")},
    };
    for (int a = 0; a < 3; ++a)
        for (int s = 0; s < 5; ++s)
            sheet.setScore(a, s, cells[a][s]);
    return sheet;
}

} // namespace

// Tools > Class Statistics... opens one window of its own beside the sheet,
// not modal, within the screen; asking again shows the same one.
TEST_F(StatisticsWindowTest, OpensFromTheToolsMenu)
{
    open();
    show(makeSheet(4, 2));
    const QList<QAction*> bar = m_window->menuBar()->actions();
    // Makes sure that the index below is valid: Tools is looked up as the last menu but one.
    ASSERT_GE(bar.size(), 2);
    EXPECT_EQ(bar[bar.size() - 2]->text(), QStringLiteral("&Tools"));
    EXPECT_EQ(m_window->menuEntry(QStringLiteral("mnuStatistics"))->text(),
              QStringLiteral("Class Statistics..."));

    StatisticsWindow* window = openStatistics();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Class Statistics")));
    // The available geometry leaves out areas such as a taskbar, so the window has to fit the
    // space that is really free.
    const QSize screen = window->screen()->availableGeometry().size();
    EXPECT_LE(window->width(), screen.width());
    EXPECT_LE(window->height(), screen.height());
    // The same pointer shows that the second command reused the window, and the child count shows
    // that no further one was left behind.
    EXPECT_EQ(openStatistics(), window);
    EXPECT_EQ(m_window->findChildren<StatisticsWindow*>().size(), 1);
}

// What the window shows is what qlytool stats prints for the same sheet.
TEST_F(StatisticsWindowTest, FiguresAgreeWithQlytoolStats)
{
    open();
    const GradeSheet sheet = mixedSheet();
    show(sheet);
    StatisticsWindow* window = openStatistics();
    ASSERT_NE(window, nullptr);
    // The same sheet goes through a file and a separate program, so both the saved cells and the
    // calculation have to agree with the window's.
    const QJsonObject json = qlytoolStats(sheet);
    ASSERT_FALSE(json.isEmpty());

    // Compares the window's statistics as a whole first; the checks after it cover how single
    // figures are written in the labels and the table.
    EXPECT_EQ(statisticsToJson(window->statistics()), json);
    const QJsonObject figures = json[QStringLiteral("class")].toObject();
    // The JSON holds plain numbers, so they pass through the window's text function before they
    // are compared with a label.
    const auto percent = [&](const char* key) {
        return StatisticsText::percent(figures[QString::fromLatin1(key)].toDouble());
    };
    EXPECT_EQ(figureText(*window, "figureStudents"), QStringLiteral("5"));
    EXPECT_EQ(figureText(*window, "figureMean"), percent("mean"));
    EXPECT_EQ(figureText(*window, "figureMedian"), percent("median"));
    // The standard deviation is written as a plain figure, while the mean, median, lowest and
    // highest are written as percentages.
    EXPECT_EQ(figureText(*window, "figureStandarddeviation"),
              StatisticsText::figure(figures[QStringLiteral("sd")].toDouble()));
    EXPECT_EQ(figureText(*window, "figureLowest"), percent("min"));
    EXPECT_EQ(figureText(*window, "figureHighest"), percent("max"));

    const QJsonArray assignments = json[QStringLiteral("assignments")].toArray();
    // Stops here if the count is wrong, because the loop indexes the array and the table rows by
    // the same number.
    ASSERT_EQ(assignments.size(), 3);
    for (int a = 0; a < 3; ++a) {
        const QJsonObject row = assignments[a].toObject();
        SCOPED_TRACE(row[QStringLiteral("name")].toString().toStdString());
        EXPECT_EQ(cellText(*window, a, 1), row[QStringLiteral("name")].toString());
        EXPECT_EQ(cellText(*window, a, 3), QString::number(row[QStringLiteral("counted")].toInt()));
        EXPECT_EQ(cellText(*window, a, 4), QString::number(row[QStringLiteral("excused")].toInt()));
        EXPECT_EQ(cellText(*window, a, 5), QString::number(row[QStringLiteral("empty")].toInt()));
        EXPECT_EQ(cellText(*window, a, 6), QString::number(row[QStringLiteral("zeros")].toInt()));
        EXPECT_EQ(cellText(*window, a, 7),
                  StatisticsText::figure(row[QStringLiteral("mean")].toDouble()));
        const QJsonValue meanPercent = row[QStringLiteral("meanPercent")];
        EXPECT_EQ(cellText(*window, a, 12), meanPercent.isNull()
                                                ? StatisticsText::percent(std::nullopt)
                                                : StatisticsText::percent(meanPercent.toDouble()));
    }
}

// A score changed in the sheet shows in the open window at the next refresh,
// and a new assignment gets its row.
TEST_F(StatisticsWindowTest, FollowsTheSheet)
{
    open();
    show(makeSheet(3, 1)); // scores 2, 3 and 4 of 10
    StatisticsWindow* window = openStatistics();
    ASSERT_NE(window, nullptr);
    // The best student has 4 of 10 points.
    EXPECT_EQ(figureText(*window, "figureHighest"), QStringLiteral("40%"));

    // These edits go straight into the document, and the open window is expected to take them over
    // when refreshSheet runs. Student index 2 now has 9 points; the new assignment adds 5 possible
    // points but no score, so the best result is 9 / 15 = 60 %, not 90 %.
    m_window->document().sheet.setScore(0, 2, ScoreCell::whole(9));
    m_window->document().sheet.appendAssignment(QStringLiteral("Late"), 5);
    m_window->refreshSheet();
    EXPECT_EQ(figureText(*window, "figureHighest"), QStringLiteral("60%")); // 9 of 15
    // Row 0 now holds the scores 2, 3 and 9, and column 11 has to show the highest of them.
    EXPECT_EQ(cellText(*window, 0, 11), QStringLiteral("9"));
    EXPECT_EQ(cellText(*window, 1, 1), QStringLiteral("Late"));
}

// Closing the gradebook window closes its statistics.
TEST_F(StatisticsWindowTest, ClosesWithTheSheet)
{
    open();
    show(makeSheet(3, 1));
    // A QPointer turns null when its object is deleted, so it can still be tested after the main
    // window has closed.
    QPointer<StatisticsWindow> window = openStatistics();
    ASSERT_TRUE(window);
    m_window->setReloading(true); // so that closing does not end the test's program
    EXPECT_TRUE(m_window->close());
    // Deferred deletions wait for an event loop, which does not run here, so they are delivered by
    // hand. The check after it accepts a window that is deleted as well as one that is only
    // hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!window || !window->isVisible());
}

// Save Picture asks for a file and writes the two charts as PNG, as large
// as the window draws them, under a caption that names the sheet by its
// name rule (an untitled sheet by its file name) and today.
TEST_F(StatisticsWindowTest, SavePictureWritesThePng)
{
    open();
    show(makeSheet(6, 2));
    // The caption expected below drops the ending and reads "Period 2".
    m_window->document().fileTitle = QStringLiteral("Period 2.qly");
    StatisticsWindow* window = openStatistics();
    ASSERT_NE(window, nullptr);
    // The path is given without an ending, and the picture is then loaded from the same path with
    // ".png", so the window has to add it.
    const QString path = m_folder.filePath(QStringLiteral("charts"));
    // The answer to the file dialog is set up before the click, because the click asks for the
    // file.
    m_dialogs.expectSaveFile(path);
    window->findChild<QPushButton*>(QStringLiteral("cmdSavePicture"))->click();

    EXPECT_EQ(m_dialogs.shown(0).title, QStringLiteral("Save Picture"));
    const QImage picture(path + QStringLiteral(".png"));
    ASSERT_FALSE(picture.isNull());
    const QWidget* charts = window->findChild<QWidget*>(QStringLiteral("charts"));
    // The image is measured in device pixels and the widget in logical ones: at a ratio of 2, a
    // widget 600 wide gives a picture 1200 wide. The height is larger than the scaled widget
    // because the caption takes room of its own.
    EXPECT_EQ(picture.width(), charts->width() * charts->devicePixelRatio());
    EXPECT_GT(picture.height(), charts->height() * charts->devicePixelRatio());
    const QString caption = QStringLiteral("Class Statistics: Period 2, ") +
                            QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    // Draws the picture again from the same figures, size, pixel ratio, font and caption, so any
    // difference in what was saved shows.
    const QImage expected =
        StatisticsCharts::classChartsImage(window->statistics().classFigures, charts->size(),
                                           charts->devicePixelRatio(), charts->font(), caption);
    // QImage's comparison also looks at the pixel format, which can change when a PNG is written
    // and loaded, so the expected image is converted first.
    EXPECT_EQ(picture, expected.convertToFormat(picture.format()));
    // A picture drawn without the caption must differ; otherwise the equality above would say
    // nothing about the caption.
    EXPECT_NE(picture, StatisticsCharts::classChartsImage(
                           window->statistics().classFigures, charts->size(),
                           charts->devicePixelRatio(), charts->font(), QString())
                           .convertToFormat(picture.format()));
}

// Escape closes the window; Tab leaves the table for the buttons.
TEST_F(StatisticsWindowTest, EscapeClosesItAndTabReachesTheButtons)
{
    open();
    show(makeSheet(6, 3));
    StatisticsWindow* window = openStatistics();
    ASSERT_NE(window, nullptr);
    window->windowHandle()->requestActivate();
    // Activation is asynchronous, and focusWidget() gives a widget of this window only once the
    // window is active, so the key presses have to wait for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
    auto* table = window->findChild<QTableWidget*>(QStringLiteral("assignments"));
    table->setFocus(Qt::TabFocusReason);
    QStringList reached;
    // Four presses are enough to pass all three buttons. The names are collected and searched
    // afterwards, so the order of the buttons is left open.
    for (int i = 0; i < 4; ++i) {
        // Each Tab goes to the widget that has the focus at that moment, starting with the table,
        // which must let the key move on and not use it to step through its cells.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    EXPECT_TRUE(reached.contains(QStringLiteral("cmdSavePicture")))
        << reached.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(reached.contains(QStringLiteral("cmdPrint")));
    EXPECT_TRUE(reached.contains(QStringLiteral("cmdClose")));

    QPointer<StatisticsWindow> alive = window;
    // Focus returns to the table so that Escape is pressed there and still has to close the
    // window.
    table->setFocus(Qt::TabFocusReason);
    QTest::keyClick(table, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!alive || !alive->isVisible());
}

// Each chart reads as a chart named by its title, its figures as its
// description; each box plot as its five figures.
TEST_F(StatisticsWindowTest, ChartsAndBoxPlotsReadTheirFigures)
{
    open();
    show(mixedSheet());
    StatisticsWindow* window = openStatistics();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Window);
    // The widget that draws both charts offers each of them as an accessible child, though neither
    // is a widget of its own in this check.
    QAccessibleInterface* charts = QAccessible::queryAccessibleInterface(
        window->findChild<QWidget*>(QStringLiteral("charts")));
    ASSERT_EQ(charts->childCount(), 2);
    const ClassStatistics& figures = window->statistics().classFigures;
    const QString names[] = {"Letter grades", "Percentages"};
    // The expected descriptions come from the shared text functions, in the order of the children:
    // letters first, then the histogram.
    const QString descriptions[] = {StatisticsText::lettersLine(figures),
                                    StatisticsText::histogramLine(figures)};
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* chart = charts->child(i);
        EXPECT_EQ(chart->role(), QAccessible::Chart);
        EXPECT_EQ(chart->text(QAccessible::Name), names[i]);
        EXPECT_EQ(chart->text(QAccessible::Description), descriptions[i]);
        // Each chart's rectangle has to lie within the pair's, and indexOfChild has to undo
        // child(i), so that a screen reader can find its way in both directions.
        EXPECT_TRUE(charts->rect().contains(chart->rect()));
        EXPECT_EQ(charts->indexOfChild(chart), i);
    }
    EXPECT_TRUE(descriptions[0].startsWith(QStringLiteral("Letter grades: A ")));
    // Tab stops on the pair, which describes both.
    EXPECT_TRUE(charts->state().focusable);
    EXPECT_TRUE(charts->text(QAccessible::Description).contains(descriptions[1]));
    EXPECT_FALSE(charts->child(0)->rect().intersects(charts->child(1)->rect()));

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(
        window->findChild<QTableWidget*>(QStringLiteral("assignments")));
    ASSERT_NE(table->tableInterface(), nullptr);
    for (int row = 0; row < 3; ++row) {
        // Column 13 holds the box plots. The cell's accessible name has to carry the same line of
        // figures that the text function writes for that assignment.
        EXPECT_EQ(table->tableInterface()->cellAt(row, 13)->text(QAccessible::Name),
                  StatisticsText::boxPlotLine(window->statistics().assignments[size_t(row)]));
    }
}

// With a large font every caption and head shows whole, the captions stay
// lighter than the figures but readable, and the window stays on the
// screen, scrolling what does not fit.
TEST_F(StatisticsWindowTest, ALargeFontShowsEveryCaptionWholeWithinTheScreen)
{
    // The font belongs to the whole application, not to one window, so the old one is kept to be
    // put back at the end.
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSizeF(16);
    // Set before the windows are created, so that they are laid out with the large font from the
    // start.
    QApplication::setFont(large);
    open();
    show(mixedSheet());
    StatisticsWindow* window = openStatistics();
    ASSERT_NE(window, nullptr);
    // Lets pending layout and resize events run before any width is measured.
    QCoreApplication::processEvents();

    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window))
            continue; // the tables of a grading policy's categories
        SCOPED_TRACE(label->text().toStdString());
        // A label narrower than its text's advance would cut the caption off.
        EXPECT_GE(label->contentsRect().width(),
                  label->fontMetrics().horizontalAdvance(label->text()));
    }
    const auto* table = window->findChild<QTableWidget*>(QStringLiteral("assignments"));
    const QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < table->columnCount(); ++column) {
        const QString head = table->horizontalHeaderItem(column)->text();
        SCOPED_TRACE(head.toStdString());
        EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(head));
    }
    const QRect screen = window->screen()->availableGeometry();
    // The frame geometry includes the title bar and borders, so the decorated window has to fit,
    // not just its contents.
    EXPECT_LE(window->frameGeometry().width(), screen.width());
    EXPECT_LE(window->frameGeometry().height(), screen.height());

    const QPalette colours = window->palette();
    // Takes the second label found; the assertion on its text makes sure that this is a caption
    // and not a figure before its colour is judged.
    const auto* caption = window->findChildren<QLabel*>().at(1);
    ASSERT_EQ(caption->text(), QStringLiteral("Students"));
    const QColor muted = caption->palette().color(QPalette::WindowText);
    EXPECT_NE(muted, colours.color(QPalette::WindowText));
    // 4.5 is the usual accessibility minimum for the contrast of normal-sized text, so the caption
    // may be paler than the figures only down to that ratio.
    EXPECT_GE(contrastRatio(muted, colours.color(QPalette::Window)), 4.5);
    QApplication::setFont(before);
}
