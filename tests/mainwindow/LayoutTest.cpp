/*
 * Checks the main window as it stands after opening: the place and look of its controls, the menu
 * tree, the recent files and the settings written on load. The expected values stand in tables at
 * the top, which the tests walk through, looking up controls by object name and menu entries by
 * position. Geometry is checked for both layouts, the compact one for a 640 by 480 screen and the
 * normal one for other sizes. What a test needs on disk has to be written before open(), because
 * loading the window reads it.
 */
#include "WindowFixture.h"

#include "AppFolders.h"
#include "EntryField.h"
#include "MenuTable.h"
#include "SettingsFiles.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>

namespace {

// The rectangles are x, y, width and height. kind is matched with inherits(), so a subclass passes
// as well: lblSN is a ClickableLabel and still counts as a QLabel.
struct ControlCase
{
    const char* name;
    const char* kind;
    QRect compact;
    QRect normal;
};

// Every visible control: kind and geometry in both layouts (client area under the menu bar).
const ControlCase controls[] = {
    {"vsbS", "QScrollBar", {0, 0, 10, 298}, {0, 0, 10, 298}},
    {"lblSN", "QLabel", {10, 0, 25, 14}, {10, 0, 25, 14}},
    {"lblStudent", "QLabel", {35, 0, 115, 14}, {35, 0, 115, 14}},
    {"txtSN", "QTextEdit", {10, 14, 25, 284}, {10, 14, 25, 284}},
    {"txtS", "QTextEdit", {35, 14, 115, 284}, {35, 14, 115, 284}},
    {"lblClassAvg", "QLabel", {0, 298, 150, 17}, {0, 298, 150, 17}},
    {"hsbA", "QScrollBar", {152, 298, 438, 17}, {152, 298, 588, 17}},
    {"lblAvgScore", "QLabel", {0, 315, 150, 15}, {0, 315, 150, 15}},
    {"Label1", "QLabel", {0, 330, 150, 15}, {0, 330, 150, 15}},
    {"vsbA", "QScrollBar", {224, 344, 17, 91}, {224, 344, 17, 161}},
    {"lblA1", "QLabel", {2, 346, 33, 17}, {2, 346, 33, 17}},
    {"lblA2", "QLabel", {35, 346, 150, 17}, {35, 346, 150, 17}},
    {"lblAV", "QLabel", {185, 346, 33, 17}, {185, 346, 33, 17}},
    {"lblAN", "QLabel", {2, 360, 33, 74}, {2, 360, 33, 144}},
    {"txtA", "QTextEdit", {35, 360, 150, 74}, {35, 360, 150, 144}},
    {"txtAV", "QTextEdit", {185, 360, 33, 74}, {185, 360, 33, 144}},
};

// The caption has to match exactly, including the space at the end of "Class Average: ". Only the
// horizontal part of the alignment is compared.
struct LabelCase
{
    const char* name;
    QString caption;
    Qt::Alignment horizontal;
};

const LabelCase labels[] = {
    {"lblSN", QStringLiteral("#"), Qt::AlignHCenter},
    {"lblStudent", QStringLiteral("Student Name"), Qt::AlignHCenter},
    {"lblClassAvg", QStringLiteral("Class Average: "), Qt::AlignHCenter},
    {"lblAvgScore", QStringLiteral("Average Score:"), Qt::AlignRight},
    {"Label1", QStringLiteral("Average Percent:"), Qt::AlignRight},
    {"lblA1", QStringLiteral("#"), Qt::AlignLeft},
    {"lblA2", QStringLiteral("Assignment Name"), Qt::AlignLeft},
    {"lblAV", QStringLiteral("Value"), Qt::AlignLeft},
};

// An entry without a shortcut here must have none in the window either, since an empty key
// sequence is compared like any other. The name is the action's object name.
struct MenuCase
{
    const char* name;
    QString caption; // "-" for a separator
    QString shortcut;
};

// The File menu, the Edit menu added before the designed Options, the
// designed Options and Input Scores, the Tools menu added before the
// designed Help, in order. Redo's second shortcut is checked with undo.
const std::vector<std::pair<QString, std::vector<MenuCase>>> menus = {
    {QStringLiteral("&File"),
     {{"mnuNew", QStringLiteral("New"), {}},
      {"mnuOpen", QStringLiteral("Open"), QStringLiteral("Ctrl+O")},
      {"mnuSave", QStringLiteral("Save"), QStringLiteral("Ctrl+S")},
      {"mnuSaveAs", QStringLiteral("Save As"), QStringLiteral("Ctrl+T")},
      {"Seperater1", QStringLiteral("-"), {}},
      {"mnuPrint", QStringLiteral("Print"), QStringLiteral("Ctrl+P")},
      {"Seperater2", QStringLiteral("-"), {}},
      {"mnuExit", QStringLiteral("E&xit"), QStringLiteral("Ctrl+X")},
      {"thesep1", QStringLiteral("-"), {}},
      {"mnuPFile1", QString(), {}},
      {"mnuPFile2", QString(), {}},
      {"mnuPFile3", QString(), {}},
      {"mnuPFile4", QString(), {}},
      {"mnuPFile5", QString(), {}},
      {"mnuPFile6", QString(), {}},
      {"mnuPFile7", QString(), {}},
      {"mnuPFile8", QString(), {}},
      {"mnuPFile9", QString(), {}}}},
    {QStringLiteral("&Edit"),
     {{"mnuUndo", QStringLiteral("Undo"), QStringLiteral("Ctrl+Z")},
      {"mnuRedo", QStringLiteral("Redo"), QStringLiteral("Ctrl+Y")},
      {"mnuUndoLimit", QStringLiteral("Older changes can no longer be undone"), {}}}},
    {QStringLiteral("&Options"),
     {{"mnuAddA", QStringLiteral("Add Assignment"), QStringLiteral("Ctrl+A")},
      {"mnuEditA", QStringLiteral("Edit Assignment"), QStringLiteral("Ctrl+E")},
      {"mnuRemoveA", QStringLiteral("Remove Assignment"), QStringLiteral("Ctrl+R")},
      {"barsepa", QStringLiteral("-"), {}},
      {"mnuAddS", QStringLiteral("Add Student"), QStringLiteral("F1")},
      {"mnuEditS", QStringLiteral("Edit Student"), QStringLiteral("F2")},
      {"mnuRemoveS", QStringLiteral("Remove Student"), QStringLiteral("F3")},
      {"Seperater4", QStringLiteral("-"), {}},
      {"mnuEditGradesheetTitle", QStringLiteral("Edit Grade Sheet Title"), {}},
      {"Seperater6", QStringLiteral("-"), {}},
      {"mnuEditPassword", QStringLiteral("Edit Password"), {}},
      {"mnuEditSchoolName", QStringLiteral("Edit School Name"), {}},
      {"mnuEditTN", QStringLiteral("Edit Teacher Name"), {}},
      {"mnuGradingScale", QStringLiteral("Edit Grading Scale"), {}},
      {"Seperater5", QStringLiteral("-"), {}},
      {"mnuFont", QStringLiteral("Change Default Font"), {}},
      {"Seperator7", QStringLiteral("-"), {}},
      {"mnuCopy", QStringLiteral("Copy Students To This File"), {}},
      {"Seperator8", QStringLiteral("-"), {}},
      {"mnuBackup", QStringLiteral("Backup All Files"), {}},
      {"mnuBackup1", QStringLiteral("Backup This File"), {}}}},
    {QStringLiteral("&Input Scores"),
     {{"mnuInputA", QStringLiteral("Input Scores for Assignment"), QStringLiteral("Ctrl+I")},
      {"mnuInputS", QStringLiteral("Input Scores for Student"), QStringLiteral("Ctrl+J")}}},
    {QStringLiteral("&Tools"),
     {{"mnuImport", QStringLiteral("Import Students or Grades..."), {}},
      {"mnuExport", QStringLiteral("Export Grades..."), {}},
      {"mnuFill", QStringLiteral("Fill In a Gradebook File..."), {}},
      {"mnuToolsSeparator1", QStringLiteral("-"), {}},
      {"mnuStatistics", QStringLiteral("Class Statistics..."), {}},
      {"mnuPolicy", QStringLiteral("Grading Policy..."), {}}}},
    {QStringLiteral("&Help"),
     {{"mnuAbout", QStringLiteral("About..."), {}},
      {"mnuHowToUse", QStringLiteral("How To Use"), QStringLiteral("Ctrl+H")}}},
};

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class LayoutTest : public WindowFixture
{
};

} // namespace

TEST_F(LayoutTest, ControlsSitWhereTheLayoutPutsThem)
{
    // The normal layout is 5 columns of 30 pixels wider, which is the 150 between the two widths
    // of hsbA (438 and 588). It is also 70 pixels taller, as the two heights of vsbA show (91 and
    // 161).
    for (const bool compact : {true, false}) {
        SCOPED_TRACE(compact ? "compact" : "normal");
        open(compact ? QSize(640, 480) : QSize(1024, 768));
        EXPECT_EQ(m_window->layout().compact, compact);
        EXPECT_EQ(m_window->layout().extraColumns, compact ? 0 : 5);
        EXPECT_EQ(m_window->layout().extraWidth, compact ? 0 : 150);
        for (const ControlCase& c : controls) {
            QWidget* widget = control(c.name);
            // A missing control ends the test here, before the checks below would use a null
            // pointer.
            ASSERT_NE(widget, nullptr) << c.name;
            EXPECT_TRUE(widget->inherits(c.kind)) << c.name;
            EXPECT_TRUE(widget->isVisible()) << c.name;
            EXPECT_EQ(widget->geometry(), compact ? c.compact : c.normal) << c.name;
        }
        // Positions are relative to the client area under the menu bar.
        EXPECT_EQ(m_window->centralWidget()->mapTo(m_window.get(), QPoint(0, 0)).y(),
                  m_window->menuBar()->height());
        // The top edge (-300 twips on the small screen, -15 twips otherwise)
        // rises by no more than the frame above the client area, so the menu
        // bar stays on screen.
        const int frameTop = m_window->geometry().top() - m_window->frameGeometry().top();
        // pos() is the corner of the frame and geometry() that of the area inside it, so this
        // lower bound means that the inside of the window never starts above the screen.
        EXPECT_GE(m_window->pos().y(), -frameTop);
        // A pixel is 15 twips here, so 300 twips are 20 pixels and 15 twips are 1. With a frame
        // top of 30 pixels the window may start at 10 at most when compact and at 29 otherwise.
        // Without a frame both bounds are 0, and the window has to sit exactly at the top.
        EXPECT_LE(m_window->pos().y(), std::max(0, frameTop - (compact ? 20 : 1)));
        EXPECT_GE(m_window->geometry().top(), 0);
        EXPECT_GE(m_window->menuBar()->mapToGlobal(QPoint(0, 0)).y(), 0);
        // The two sizes measure different things: the compact one is the client area without the
        // menu bar, the normal one the whole window with its menu bar but without the frame.
        if (compact)
            EXPECT_EQ(m_window->centralWidget()->size(), QSize(593, 434));
        else
            EXPECT_EQ(m_window->size(), QSize(740, 534));
    }
}

TEST_F(LayoutTest, OnlyExactly640By480IsCompact)
{
    // 640 by 400 and 720 by 480 each share one side with the compact screen, so a test of the
    // width or the height alone would fail here.
    const std::pair<QSize, bool> screens[] = {
        {{640, 480}, true}, {{640, 400}, false}, {{720, 480}, false}, {{800, 600}, false}};
    for (const auto& [size, compact] : screens)
        EXPECT_EQ(WindowLayout::forScreen(size).compact, compact)
            << size.width() << "x" << size.height();
    // The 5 extra columns of the normal layout make 15 out of these 10.
    EXPECT_EQ(WindowLayout::forScreen({640, 480}).visibleColumns(), 10);
    EXPECT_EQ(WindowLayout::forScreen({800, 600}).visibleColumns(), 15);
    EXPECT_EQ(WindowLayout::forScreen({800, 600}).listLines(), 10);
}

TEST_F(LayoutTest, CaptionsFontsAndColours)
{
    open();
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Quillery 2.60"));
    EXPECT_EQ(m_window->objectName(), QStringLiteral("frmQLY"));
    const QColor grey(192, 192, 192);
    EXPECT_EQ(m_window->palette().color(QPalette::Window), grey);
    for (const LabelCase& c : labels) {
        auto* label = m_window->findChild<QLabel*>(QString::fromLatin1(c.name));
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->text(), c.caption) << c.name;
        // The mask drops the vertical flags, which the table does not state.
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, c.horizontal) << c.name;
        EXPECT_EQ(label->frameShape(), QFrame::Box) << c.name;
        EXPECT_EQ(label->frameShadow(), QFrame::Plain) << c.name;
        EXPECT_EQ(label->palette().color(QPalette::Window), grey) << c.name;
        // family() gives the name that was asked for, not the font found for it, so this holds on
        // a machine without the font too.
        EXPECT_EQ(label->font().family(), QStringLiteral("MS Sans Serif")) << c.name;
    }
    // lblAN is a label, but it stands beside txtA with the same top and height, so it needs the
    // same font and size for its lines to meet those of the list.
    for (const char* name : {"txtSN", "txtS", "txtA", "txtAV", "lblAN"}) {
        QWidget* widget = control(name);
        EXPECT_EQ(widget->font().family(), QStringLiteral("Courier New")) << name;
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), 8.25) << name;
    }
    for (const char* name : {"txtSN", "txtS", "txtA", "txtAV"}) {
        auto* column = m_window->findChild<QTextEdit*>(QString::fromLatin1(name));
        EXPECT_TRUE(column->isReadOnly()) << name;
        EXPECT_EQ(column->palette().color(QPalette::Base), grey) << name;
    }
    // A page is what the normal layout shows at once: 20 students, 15 assignment columns and 10
    // lines of the assignment list. The last two equal visibleColumns() and listLines() for a
    // screen that is not compact.
    EXPECT_EQ(bar("vsbS")->pageStep(), 20);
    EXPECT_EQ(bar("hsbA")->pageStep(), 15);
    EXPECT_EQ(bar("vsbA")->pageStep(), 10);

    // The box exists from the start but stays hidden until a cell is opened. Its 30 pixels are the
    // width of one grid column.
    auto* entry = m_window->findChild<EntryField*>(QStringLiteral("txtEnter"));
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(entry->size(), QSize(30, 19));
    EXPECT_EQ(entry->typingLimit(), 3);
    EXPECT_EQ(entry->palette().color(QPalette::Base), QColor(255, 0, 0));
    // The entry box is the window's only text box; names are cut by code
    // (see TextColumnsShowTheVisibleStudentsAndAssignments), not by hidden boxes.
    EXPECT_EQ(m_window->findChildren<QLineEdit*>().size(), 1);
}

TEST_F(LayoutTest, MenuTreeWithCaptionsShortcutsAndHiddenRecentFiles)
{
    open();
    // This local name hides the fixture's bar(), so the scroll bar helper cannot be called inside
    // this test.
    const QList<QAction*> bar = m_window->menuBar()->actions();
    ASSERT_EQ(bar.size(), qsizetype(menus.size()));
    for (size_t m = 0; m < menus.size(); ++m) {
        const auto& [title, entries] = menus[m];
        EXPECT_EQ(bar[m]->text(), title);
        const QList<QAction*> actions = bar[m]->menu()->actions();
        // Entries are compared by position, so the counts must agree before actions[i] is read. An
        // added, lost or moved entry fails the test even if its own data is right.
        ASSERT_EQ(actions.size(), qsizetype(entries.size())) << title.toStdString();
        for (size_t i = 0; i < entries.size(); ++i) {
            const MenuCase& e = entries[i];
            QAction* action = actions[i];
            EXPECT_EQ(action->objectName(), QString::fromLatin1(e.name));
            EXPECT_EQ(action->isSeparator(), e.caption == QLatin1String("-")) << e.name;
            // The "-" only marks a separator in the table; it is not compared with the action's
            // text.
            if (!action->isSeparator()) {
                EXPECT_EQ(action->text(), e.caption) << e.name;
            }
            EXPECT_EQ(action->shortcut(), QKeySequence(e.shortcut)) << e.name;
            // Hidden at first: the recent files, and the notice that the
            // history dropped old steps.
            const QString name = QString::fromLatin1(e.name);
            // These entries must exist in the menu from the start, in their places, and are only
            // kept from view.
            const bool hidden =
                name.startsWith(QLatin1String("mnuPFile")) || name == QLatin1String("mnuUndoLimit");
            EXPECT_EQ(action->isVisible(), !hidden) << e.name;
        }
    }
}

// Every entry a teacher can choose runs a command: the window's table has
// none missing, and the check finds an entry that lacks one.
TEST(MenuTableTest, EveryChoosableEntryHasACommand)
{
    EXPECT_EQ(entriesWithoutCommand(menuTable()), std::vector<QString>());
    // A small table with one real gap. The menu title and the separator have no command either,
    // but they cannot be chosen and must not be reported, so mnuLost is the only name expected.
    const std::vector<MenuEntry> table = {
        {1, QStringLiteral("mnuFile"), QStringLiteral("&File"), {}},
        {2, QStringLiteral("mnuNew"), QStringLiteral("New"), {}, &newSheetCommand},
        {2, QStringLiteral("sep"), QStringLiteral("-"), {}},
        {2, QStringLiteral("mnuLost"), QStringLiteral("Lost"), {}},
    };
    EXPECT_EQ(entriesWithoutCommand(table), std::vector<QString>{QStringLiteral("mnuLost")});
}

TEST_F(LayoutTest, FileMenuEndsWithItsSeparatorWithoutRecentFiles)
{
    open();
    QMenu* fileMenu = m_window->menuBar()->actions().first()->menu();
    // The menu is really opened, because the positions of its entries are measured below.
    fileMenu->popup(QPoint(0, 0));
    QAction* separator = m_window->menuEntry(QStringLiteral("thesep1"));
    EXPECT_GT(fileMenu->actionGeometry(separator).height(), 0);
    EXPECT_GT(fileMenu->actionGeometry(separator).top(),
              fileMenu->actionGeometry(m_window->menuEntry(QStringLiteral("mnuExit"))).top());
    // Not on the menu's bottom edge, where the frame is drawn over it.
    EXPECT_LT(fileMenu->actionGeometry(separator).bottom(), fileMenu->height() - 4);
    fileMenu->hide();

    // With a recent file the menu ends with that entry, as any menu does.
    std::array<QString, AppSettings::recentFileCount> recent;
    // One filled slot is enough; the others stay empty.
    recent[0] = QStringLiteral("/home/t/Math.qly");
    m_window->showRecentFiles(recent);
    // No extra room may remain at the bottom once a recent file, and not the separator, is the
    // last entry shown.
    EXPECT_EQ(fileMenu->contentsMargins().bottom(), 0);
}

TEST_F(LayoutTest, LoadShowsTheRecentFilesWithTheFirstCutToItsFileName)
{
    std::array<QString, AppSettings::recentFileCount> recent;
    // This path lies in the teacher's own grades folder and is expected as a bare file name. The
    // next one lies elsewhere and is expected with its full path.
    recent[0] = QDir(TeacherFolders(m_folder.path()).grades).filePath(QStringLiteral("Math 7.qly"));
    recent[1] = QStringLiteral("/home/t/Grades/Art & Music.qly");
    QString error;
    // The list has to be on disk before open(), which reads it. If writing fails the test stops
    // here with the reason, since the checks below would only fail for the wrong cause.
    ASSERT_TRUE(writeRecentFiles(m_folder.path(), recent, &error)) << error.toStdString();
    open();
    EXPECT_EQ(m_window->menuEntry(QStringLiteral("mnuPFile1"))->text(),
              QStringLiteral("Math 7.qly"));
    EXPECT_TRUE(m_window->menuEntry(QStringLiteral("mnuPFile1"))->isVisible());
    // "&" is shown as itself, not as an access key.
    EXPECT_EQ(m_window->menuEntry(QStringLiteral("mnuPFile2"))->text(),
              QStringLiteral("/home/t/Grades/Art && Music.qly"));
    EXPECT_TRUE(m_window->menuEntry(QStringLiteral("mnuPFile2"))->isVisible());
    // The array counts from 0 and the menu names from 1, so recent[0] and recent[1] fill mnuPFile1
    // and mnuPFile2, and the seven slots left empty must stay hidden.
    for (int i = 3; i <= 9; ++i)
        EXPECT_FALSE(m_window->menuEntry(QStringLiteral("mnuPFile%1").arg(i))->isVisible()) << i;
    EXPECT_TRUE(m_window->menuEntry(QStringLiteral("thesep1"))->isVisible());
}

TEST_F(LayoutTest, LoadWritesTheDialogFontAsTheDefaultPrintFont)
{
    open();
    // The parentheses around PrintFont are needed: the macro would take the comma inside the
    // braces as the start of another argument.
    EXPECT_EQ(m_window->printFont(), (PrintFont{QStringLiteral("Times New Roman"), 14.0f}));
    EXPECT_TRUE(QDir(m_folder.path()).exists(QStringLiteral("Grades")));
    EXPECT_TRUE(QFile::exists(m_folder.filePath(QStringLiteral("DefaultPrintFont.qly"))));
    // This test puts no settings into the folder before opening, so the scale has to be the one a
    // default GradingScale holds.
    EXPECT_EQ(m_window->settings().gradingScale, GradingScale());
}
