/*
 * Builds the main window around the sheet it owns: controls at fixed pixel positions, menus made
 * from a table, and the connections between them. The constructor settles the dialog service and
 * the folders first, because the recovery object is made from both, and only then creates the
 * controls and menus. A menu choice closes the entry box, is counted as running, becomes an undo
 * step if it has a step name, and ends with documentChanged. Steps of the history raise the same
 * signal, which drives the recovery object. The short functions at the end are mostly the
 * SheetView calls through which commands change what the window shows.
 */
#include "MainWindow.h"

#include "AccessibleFactory.h"
#include "ClickableLabel.h"
#include "EntryField.h"
#include "GlyphGrid.h"
#include "GridCanvas.h"
#include "Headings.h"
#include "ListLabel.h"
#include "MenuCommands.h"
#include "MenuTable.h"
#include "QtDialogService.h"
#include "ScoreGrid.h"
#include "SheetRecovery.h"
#include "SheetSurface.h"
#include "StartUp.h"
#include "TextColumn.h"
#include "WindowColours.h"
#include "WindowIcon.h"

#include <QAction>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

namespace {

// At 96 dots per inch, 8.25 points come to 11 pixels (8.25 * 96 / 72), which fits the 14-pixel
// rows.
QFont dialogFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

QFont columnFont()
{
    QFont font(QStringLiteral("Courier New"));
    // Where Courier New is not installed, the hint makes Qt look for another typewriter face.
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(8.25);
    return font;
}

// Changes one role in a copy of the widget's palette and sets it back, so the other roles stay as
// they were. Without auto-fill, a child widget such as a label would let its parent's background
// show through.
void setBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The window's text stays black on its fixed light grey and red, whatever
// text colour a dark desktop theme would give (its menus and dialogs keep
// the theme's own pairs). Disabled text keeps the theme's colour.
void setTextColours(QWidget* widget)
{
    QPalette palette = widget->palette();
    // The groups are named one by one because setColor without a group would overwrite the
    // Disabled colours too.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, WindowColours::text);
    }
    widget->setPalette(palette);
}

// A bordered, flat label on light grey in the window-text colour.
template <typename Label>
Label* makeLabel(Label* label, const char* name, const QRect& geometry, const QString& caption,
                 Qt::Alignment alignment)
{
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setText(caption);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    // Callers pass only the horizontal alignment; the vertical one is added here.
    label->setAlignment(alignment | Qt::AlignVCenter);
    // By default a label guesses the format, and text that looks like HTML would lose its tags.
    label->setTextFormat(Qt::PlainText);
    setBackground(label, QPalette::Window, WindowColours::lightGrey);
    return label;
}

// The pitch handed to the column is the grid's row height, which keeps each name level with its
// scores: a column 284 pixels high holds 20 rows of 14, with 4 pixels over. The background goes
// into Base here, not into Window as for the labels.
TextColumn* makeColumn(QWidget* parent, const char* name, const QRect& geometry,
                       Qt::Alignment alignment)
{
    auto* column = new TextColumn(alignment, MainWindow::rowHeight, parent);
    column->setObjectName(QString::fromLatin1(name));
    column->setGeometry(geometry);
    column->setFont(columnFont());
    QPalette palette = column->palette();
    palette.setColor(QPalette::Base, WindowColours::lightGrey);
    column->setPalette(palette);
    return column;
}

QScrollBar* makeScrollBar(QWidget* parent, const char* name, Qt::Orientation orientation,
                          const QRect& geometry, int page)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(geometry);
    // Nothing can be scrolled until setMaximum is called with a larger value; a new QScrollBar
    // would otherwise run to 99.
    bar->setRange(0, 0);
    bar->setSingleStep(1);
    bar->setPageStep(page);
    return bar;
}

// Counts a command for as long as it runs.
class CommandRun
{
public:
    // The destructor lowers the count on every way out of the scope, an early return included. It
    // is a count and not a flag because one command may run another, and the inner one's end must
    // not mark the outer one as finished.
    explicit CommandRun(int& count) : m_count(count) { ++m_count; }
    ~CommandRun() { --m_count; }
    // A copy would lower the count a second time.
    CommandRun(const CommandRun&) = delete;
    CommandRun& operator=(const CommandRun&) = delete;

private:
    // The counter is only referred to, so it must outlive this object.
    int& m_count;
};

} // namespace

MainWindow::MainWindow(DialogService* dialogs, QWidget* parent)
    : QMainWindow(parent), m_glyphGrid(std::make_unique<GlyphGrid>())
{
    if (dialogs) {
        // A service passed in stays the caller's and must outlive its use here; only the fallback
        // below is owned by the window.
        m_dialogs = dialogs;
    } else {
        m_ownDialogs = std::make_unique<QtDialogService>(this);
        m_dialogs = m_ownDialogs.get();
    }
    m_folders = startUpFolders();
    m_recovery =
        std::make_unique<SheetRecovery>(m_document, m_sheetFiles, *m_dialogs, m_folders.recovery);

    setObjectName(QStringLiteral("frmQLY"));
    // CustomizeWindowHint turns off the default title bar buttons, so only those listed appear.
    // There is no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Quillery 2.60"));
    setWindowIcon(::windowIcon());
    // The leading :: reaches the free function above. Without it the name would find the member
    // dialogFont(), which returns a PrintFont.
    setFont(::dialogFont());
    setBackground(this, QPalette::Window, WindowColours::lightGrey);
    setTextColours(this);
    installAccessibleFactory();

    createControls();
    createMenus();
    createEditMenu();
    // Every step of the history (made, taken back, made again) may change
    // the document, and so may every command; its recovery file takes in
    // each change.
    connect(&m_history.stack(), &QUndoStack::indexChanged, this, &MainWindow::documentChanged);
    connect(this, &MainWindow::documentChanged, m_recovery.get(), &SheetRecovery::noteChange);
}

// The recovery object was given its folder when it was constructed, so it has to be told of the
// new one separately.
void MainWindow::setApplicationFolder(const QString& folder)
{
    m_folders = TeacherFolders(folder);
    m_recovery->setFolder(m_folders.recovery);
}

MainWindow::~MainWindow()
{
    // Focus moves while the children go; nothing may commit or redraw then.
    m_closing = true;
    // The child widgets are deleted by the base class, after m_document and the other members are
    // gone. A focusLost signal at that point would run onEntryFocusLost on destroyed members.
    m_entryField->blockSignals(true);
}

// Creates the controls as children of the surface. Siblings created later lie above earlier ones,
// so the order of creation matters where they overlap.
void MainWindow::createControls()
{
    m_surface = new SheetSurface(this);
    m_surface->setObjectName(QStringLiteral("surface"));
    setBackground(m_surface, QPalette::Window, WindowColours::lightGrey);
    setCentralWidget(m_surface);
    QWidget* s = m_surface;

    // The rectangles are x, y, width and height, and they adjoin: the number column runs from 10
    // to 35, the names from 35 to 150, and both columns end at 14 + 284 = 298, where the class
    // average begins.
    m_studentScroll = makeScrollBar(s, "vsbS", Qt::Vertical, {0, 0, 10, 298}, 20);
    m_studentNumberHeading = makeLabel(new ClickableLabel(s), "lblSN", {10, 0, 25, 14},
                                       Headings::number, Qt::AlignHCenter);
    m_studentHeading = makeLabel(new ClickableLabel(s), "lblStudent", {35, 0, 115, 14},
                                 Headings::studentName, Qt::AlignHCenter);
    m_studentNumberColumn = makeColumn(s, "txtSN", {10, 14, 25, 284}, Qt::AlignHCenter);
    // Numbers and ranks of five digits show whole, condensed.
    m_studentNumberColumn->setCondensedToFit(true);
    m_studentColumn = makeColumn(s, "txtS", {35, 14, 115, 284}, Qt::AlignRight);
    m_classAverageLabel = makeLabel(new QLabel(s), "lblClassAvg", {0, 298, 150, 17},
                                    QStringLiteral("Class Average: "), Qt::AlignHCenter);
    m_assignmentScroll = makeScrollBar(s, "hsbA", Qt::Horizontal, {152, 298, 438, 17}, 15);
    m_averageScoreLabel = makeLabel(new QLabel(s), "lblAvgScore", {0, 315, 150, 15},
                                    QStringLiteral("Average Score:"), Qt::AlignRight);
    m_averagePercentLabel = makeLabel(new QLabel(s), "Label1", {0, 330, 150, 15},
                                      QStringLiteral("Average Percent:"), Qt::AlignRight);
    m_listScroll = makeScrollBar(s, "vsbA", Qt::Vertical, {224, 344, 17, 91}, 10);
    m_listNumberHeading =
        makeLabel(new QLabel(s), "lblA1", {2, 346, 33, 17}, QStringLiteral("#"), Qt::AlignLeft);
    m_listNameHeading = makeLabel(new QLabel(s), "lblA2", {35, 346, 150, 17},
                                  QStringLiteral("Assignment Name"), Qt::AlignLeft);
    m_listValueHeading = makeLabel(new QLabel(s), "lblAV", {185, 346, 33, 17},
                                   QStringLiteral("Value"), Qt::AlignLeft);
    m_listNumbers = makeLabel(new ListLabel(rowHeight, s), "lblAN", {2, 360, 33, 74},
                              QStringLiteral("1   2   3   4   5"), Qt::AlignLeft);
    // makeLabel sets no font, so the numbers get the font of the names and values beside them
    // here.
    m_listNumbers->setFont(columnFont());
    m_listNames = makeColumn(s, "txtA", {35, 360, 150, 74}, Qt::AlignLeft);
    m_listValues = makeColumn(s, "txtAV", {185, 360, 33, 74}, Qt::AlignLeft);

    // Over the grid canvas, under the entry box.
    m_grid = new ScoreGrid(m_document.sheet, m_figures, s);
    // The width comes from m_layout as it was initialised; the layout for the screen is chosen
    // only in load().
    m_grid->setGeometry(
        QRect(GlyphGrid::gridPosition, QSize(m_layout.gridWidth(), GridCanvas::canvasHeight)));
    m_grid->setScrollBars(m_studentScroll, m_assignmentScroll);
    m_grid->setCaptionLabel(m_classAverageLabel);
    m_grid->setStudentColumns(m_studentNumberColumn, m_studentColumn);

    m_entryField = new EntryField(3, s);
    m_entryField->setObjectName(QStringLiteral("txtEnter"));
    // One grid column wide, and 5 pixels higher than a row. The position is provisional, since the
    // box is hidden until a cell is opened.
    m_entryField->setGeometry(0, 0, 30, 19);
    QPalette red = m_entryField->palette();
    red.setColor(QPalette::Base, WindowColours::red);
    m_entryField->setPalette(red);
    m_entryField->hide();

    connect(m_assignmentScroll, &QScrollBar::valueChanged, this, &MainWindow::onAssignmentScrolled);
    connect(m_listScroll, &QScrollBar::valueChanged, this, &MainWindow::onListScrolled);
    connect(m_studentScroll, &QScrollBar::valueChanged, this, &MainWindow::onStudentScrolled);
    connect(m_studentHeading, &ClickableLabel::clicked, this, &MainWindow::onStudentHeadingClicked);
    connect(m_studentNumberHeading, &ClickableLabel::clicked, this,
            &MainWindow::onStudentNumberHeadingClicked);
    // Presses on the surface and on the grid end in the same handler.
    connect(m_surface, &SheetSurface::pressed, this, &MainWindow::onSurfacePressed);
    connect(m_grid, &ScoreGrid::pressed, this, &MainWindow::onSurfacePressed);
    connect(m_grid, &ScoreGrid::editRequested, this, &MainWindow::onGridEditRequested);
    connect(m_grid, &ScoreGrid::clearRequested, this, &MainWindow::onGridClearRequested);
    connect(m_grid, &ScoreGrid::focusWanted, this, &MainWindow::hideEntryField);
    connect(this, &MainWindow::figuresChanged, m_grid, &ScoreGrid::sheetChanged);
    connect(m_entryField, &EntryField::escapePressed, this, &MainWindow::onEntryEscapePressed);
    connect(m_entryField, &EntryField::focusGained, this, &MainWindow::onEntryFocusGained);
    connect(m_entryField, &EntryField::enterPressed, this, &MainWindow::onEntryReturnPressed);
    connect(m_entryField, &EntryField::focusLost, this, &MainWindow::onEntryFocusLost);
    // textEdited comes only from the user's typing, not from setText, so filling the box from code
    // leaves the flag alone.
    connect(m_entryField, &QLineEdit::textEdited, this, [this] { m_entryTaken = false; });
    connect(m_entryField, &EntryField::moveRequested, this, &MainWindow::onEntryMoveRequested);
    m_surface->setScrollBars(m_studentScroll, m_assignmentScroll);
    // A click anywhere on the surface gives the grid the keys; Tab reaches
    // the grid first, then the two headings.
    m_surface->setFocusProxy(m_grid);
    // Each call links one pair, so the two together give the chain grid, number heading, name
    // heading.
    QWidget::setTabOrder(m_grid, m_studentNumberHeading);
    QWidget::setTabOrder(m_studentNumberHeading, m_studentHeading);
    nameControls();
    // Repeats the captions given above, but also adds the names and hints for screen readers,
    // which makeLabel does not set.
    showHeadings();
}

void MainWindow::nameControls()
{
    m_studentScroll->setAccessibleName(QStringLiteral("Students"));
    m_assignmentScroll->setAccessibleName(QStringLiteral("Assignments"));
    m_listScroll->setAccessibleName(QStringLiteral("Assignment list"));
    m_studentNumberColumn->setAccessibleName(QStringLiteral("Numbers or ranks"));
    m_studentColumn->setAccessibleName(QStringLiteral("Students"));
    m_listNames->setAccessibleName(QStringLiteral("Assignment names"));
    m_listValues->setAccessibleName(QStringLiteral("Point values"));
    // A general name for the box, until nameEntryField says which cell it is on.
    m_entryField->setAccessibleName(QStringLiteral("Score"));
}

// Walks the flat table once. A level 1 entry opens a new menu, and the entries after it go into
// that menu until the next level 1 entry, so the table must begin with one.
void MainWindow::createMenus()
{
    // An entry without a command would do nothing when chosen: refuse to
    // build such menus at all.
    const std::vector<QString> missing = entriesWithoutCommand(menuTable());
    // qFatal ends the program, so only the first entry found is named.
    if (!missing.empty())
        qFatal("menu entry %s has no command", qPrintable(missing.front()));

    QMenu* menu = nullptr;
    for (const MenuEntry& entry : menuTable()) {
        if (entry.level == 1) {
            menu = menuBar()->addMenu(entry.caption);
            menu->setObjectName(entry.name);
            // The menu's own action gets the name as well, because menuEntry() searches for
            // actions and not for menus.
            menu->menuAction()->setObjectName(entry.name);
            // The File menu ends with its separator even while no recent file is shown.
            menu->setSeparatorsCollapsible(false);
            continue;
        }
        QAction* action = nullptr;
        if (entry.isSeparator()) {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(entry.caption);
            if (!entry.shortcut.isEmpty())
                action->setShortcut(QKeySequence(entry.shortcut, QKeySequence::PortableText));
            // The lambda holds its own copy of the name, and runMenuCommand looks the entry up
            // again when it is chosen.
            const QString name = entry.name;
            connect(action, &QAction::triggered, this, [this, name] { runMenuCommand(name); });
        }
        action->setObjectName(entry.name);
        if (entry.name == QLatin1String("thesep1")) {
            m_recentMenu = menu;
            // The slots for recent files are created once, hidden, right after this separator;
            // showRecentFiles later only fills and shows them. Names and command indexes count
            // from 1, the array from 0: entry 1 is m_recentEntries[0].
            for (int i = 1; i <= recentFileEntryCount; ++i) {
                QAction* recent = menu->addAction(QString());
                recent->setObjectName(recentFileEntryName + QString::number(i));
                recent->setVisible(false);
                connect(recent, &QAction::triggered, this, [this, i] { runRecentFileCommand(i); });
                m_recentEntries[i - 1] = recent;
            }
        }
    }
}

CommandContext MainWindow::commandContext()
{
    // The values go in by position. m_printFont and m_dialogFont have the same type, so swapping
    // them would still compile and hand commands the wrong font. *m_run is read at each call, so a
    // context made after setRunState gets the new state.
    return CommandContext{m_document, m_figures, m_settings, m_printFont,  m_dialogFont, *m_dialogs,
                          *this,      m_folders, *m_run,     m_sheetFiles, *m_recovery};
}

// Runs the first entry that has this name and a command, then stops. A name that matches nothing
// still closes the entry box, but signals no change. A command that makes an undo step can raise
// documentChanged twice, from the history and from here, so its listeners must bear repeats.
void MainWindow::runMenuCommand(const QString& name)
{
    // A menu command takes the focus from a cell being typed in, which
    // stores what the cell holds first.
    hideEntryField();
    // Counting starts after the entry box is closed, so storing a typed score does not itself
    // count as a command.
    const CommandRun running(m_commandsRunning);
    for (const MenuEntry& entry : menuTable()) {
        if (entry.name == name && entry.command) {
            // A command that changes the sheet is one undo step.
            const QString step = undoStepName(entry.name, entry.caption);
            // An empty step name marks a command that is not recorded for undo; it runs directly.
            if (step.isEmpty())
                entry.command(*this);
            else
                m_history.run(step, [&] { entry.command(*this); });
            // A command may change what no step holds (an import's IDs).
            emit documentChanged();
            return;
        }
    }
}

// Takes the 1-based index of the menu entry. It is not wrapped in an undo step, since opening a
// file starts the history empty.
void MainWindow::runRecentFileCommand(int index)
{
    hideEntryField();
    const CommandRun running(m_commandsRunning);
    openRecentFileCommand(*this, index);
    emit documentChanged();
}

// Searches all the menus below the menu bar, so menu titles, separators and the recent file slots
// are found too. The result is null when no action has the name.
QAction* MainWindow::menuEntry(const QString& name) const
{
    return menuBar()->findChild<QAction*>(name);
}

// If the bar stands beyond the new maximum, Qt moves it back and onStudentScrolled runs within
// this call: at position 15, a maximum of 10 moves it to 10.
void MainWindow::setStudentScrollMaximum(int maximum)
{
    m_studentScroll->setMaximum(maximum);
}

// As with the student bar, a lower maximum can move the position and so run onAssignmentScrolled.
void MainWindow::setAssignmentScrollMaximum(int maximum)
{
    m_assignmentScroll->setMaximum(maximum);
}

void MainWindow::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

// Needs the entries that createMenus made. Slot i shows file i, and a slot with an empty name is
// hidden.
void MainWindow::showRecentFiles(
    const std::array<QString, AppSettings::recentFileCount>& recentFiles)
{
    bool anyShown = false;
    for (int i = 0; i < recentFileEntryCount; ++i) {
        const QString caption = recentFiles[i];
        QAction* entry = m_recentEntries[i];
        // Qt takes a single & in a menu text as the mark of an access key, so "R&D" is passed as
        // "R&&D" to show as written. The replacement works on a copy, as replace() changes its
        // string in place.
        entry->setText(QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
        entry->setVisible(!caption.isEmpty());
        anyShown = anyShown || !caption.isEmpty();
    }
    // Without recent files the File menu ends with its separator, which on
    // the menu's bottom edge its frame would hide: room below it keeps the
    // line in sight.
    if (m_recentMenu)
        m_recentMenu->setContentsMargins(0, 0, 0, anyShown ? 0 : 6);
}

// Only the modes and the two headings change here; the columns below them keep their text until
// the next refresh.
void MainWindow::resetHeadingToggles()
{
    m_studentHeadingMode = StudentHeading::Names;
    m_numberHeadingMode = NumberHeading::Numbers;
    showHeadings();
}

// Derives both headings from the stored modes, so it must be called after either mode changes.
void MainWindow::showHeadings()
{
    Headings::showStudentHeading(m_studentHeading, m_studentHeadingMode == StudentHeading::Aliases);
    Headings::showNumberHeading(m_studentNumberHeading,
                                m_numberHeadingMode == NumberHeading::Ranks);
}

void MainWindow::setSelected(QLineEdit* box)
{
    // The second argument is a length, not an end position; for an empty box it is 0 and nothing
    // is selected.
    box->setSelection(0, int(box->text().size()));
}
