#pragma once

#include "CommandContext.h"
#include "DialogService.h"
#include "FigureUpdater.h"
#include "PrintFont.h"
#include "RunState.h"
#include "SheetDocument.h"
#include "SheetFigures.h"
#include "SheetHistory.h"
#include "SheetView.h"
#include "WindowLayout.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>

class ClickableLabel;
class GlyphGrid;
class EntryField;
class ListLabel;
class QAction;
class QCloseEvent;
class QMoveEvent;
class QShowEvent;
class QEvent;
class QLabel;
class ScoreGrid;
class QLineEdit;
class QMenu;
class QScrollBar;
class SheetRecovery;
class SheetSurface;
class StatisticsWindow;
class TextColumn;

// The gradebook's main window: the menus, the student and assignment
// columns, the drawn score grid with its totals, the scroll bars and the
// in-place entry box. It owns the open sheet, its figures and the settings,
// and hands them to each menu command as a CommandContext.
//
// Each control keeps its design name as its objectName, where tests find it:
//
//   member                  design name   what it shows
//   (the window)            frmQLY        the whole window
//   m_studentScroll         vsbS          the first student shown in the grid
//   m_studentNumberHeading  lblSN         "#" or "SR": numbers or ranks below it
//   m_studentHeading        lblStudent    "Student Name" or "Student Alias"
//   m_studentNumberColumn   txtSN         the shown students' numbers or ranks
//   m_studentColumn         txtS          the shown students' names or aliases
//   m_classAverageLabel     lblClassAvg   "Class Average: " and the average
//   m_assignmentScroll      hsbA          the first assignment shown in the grid
//   m_averageScoreLabel     lblAvgScore   "Average Score:" beside the averages
//   m_averagePercentLabel   Label1        "Average Percent:" beside the percentages
//   m_listScroll            vsbA          the first assignment of the list
//   m_listNumberHeading     lblA1         "#" over the list's numbers
//   m_listNameHeading       lblA2         "Assignment Name" over the names
//   m_listValueHeading      lblAV         "Value" over the point values
//   m_listNumbers           lblAN         the listed assignments' numbers
//   m_listNames             txtA          the listed assignments' names
//   m_listValues            txtAV         the listed assignments' point values
//   m_entryField            txtEnter      the score being typed into a cell
//   m_grid                  grid          the score grid's keyboard cursor and
//                                         its table for assistive technology
//   menu entries            mnuFile ...   see MenuTable.cpp
//   m_undoEntry, m_redoEntry mnuUndo ...  the Edit menu, see MainWindowEdit.cpp
//   m_droppedEntry          mnuUndoLimit  the notice that old steps were dropped
class MainWindow : public QMainWindow, public SheetView
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 14;   // pixels per grid row and text line
    static constexpr int columnWidth = 30; // pixels per grid column
    static constexpr int visibleRows = WindowLayout::visibleRows;

    // What the two clickable headings over the student columns show.
    enum class StudentHeading { Names, Aliases };
    enum class NumberHeading { Numbers, Ranks };

    // Without a dialog service the window shows Qt's standard dialogs.
    explicit MainWindow(DialogService* dialogs = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The screen size the layout is chosen from; by default the size of the
    // screen the window is on. Takes effect at the next load.
    void setScreenSize(const QSize& screenPixels) { m_screenSize = screenPixels; }
    // Where the settings files are, with the Grades and Reports folders inside
    // it; by default the per-user data folder, with Grades and Reports in the
    // documents folder.
    void setApplicationFolder(const QString& folder);
    // Where the glyph bitmaps and grid backgrounds are read; by default the
    // program's own files. Takes effect at the next load.
    void setGlyphFolder(const QString& folder) { m_glyphFolder = folder; }
    // What the run keeps across windows; by default the window keeps its own.
    void setRunState(RunState& run) { m_run = &run; }
    RunState& runState() { return *m_run; }
    // Set while New unloads this window to load a fresh one: the unload then
    // does not end the program.
    void setReloading(bool reloading) { m_reloading = reloading; }
    bool isReloading() const { return m_reloading; }

    // The window's load: layout, folders, settings, recent files, glyphs, an
    // empty sheet, the default print font and the first refresh.
    void load();

    // SheetView
    void refreshSheet() override;
    void setStudentScrollMaximum(int maximum) override;
    void setAssignmentScrollMaximum(int maximum) override;
    void hideEntryField() override;
    void setCaption(const QString& caption) override;
    void
    showRecentFiles(const std::array<QString, AppSettings::recentFileCount>& recentFiles) override;
    void resetHeadingToggles() override;

    // Selects the whole text of a text box.
    void setSelected(QLineEdit* box);

    // The parts the commands work on.
    CommandContext commandContext();
    SheetDocument& document() { return m_document; }
    // The sheet's undo history. A command that changes the sheet and is not
    // run from the menu table becomes one undo step through
    // history().run(name, command); New and Open start it empty.
    SheetHistory& history() { return m_history; }
    // The recovery file that keeps the sheet's unsaved changes.
    SheetRecovery& recovery() { return *m_recovery; }
    const SheetFigures& figures() const { return m_figures; }
    AppSettings& settings() { return m_settings; }
    PrintFont& printFont() { return m_printFont; }
    PrintFont& dialogFont() { return m_dialogFont; }
    DialogService& dialogs() { return *m_dialogs; }
    const TeacherFolders& folders() const { return m_folders; }
    const WindowLayout& layout() const { return m_layout; }
    const GlyphGrid& glyphGrid() const { return *m_glyphGrid; }

    int topStudent() const { return m_topStudent; }
    int leftAssignment() const { return m_leftAssignment; }
    int topListAssignment() const { return m_topListAssignment; }
    int selectedAssignment() const { return m_selectedAssignment; }
    int selectedStudent() const { return m_selectedStudent; }

    StudentHeading studentHeading() const { return m_studentHeadingMode; }
    NumberHeading numberHeading() const { return m_numberHeadingMode; }

    // Runs the command of the menu entry with this name; a name that is no
    // entry runs nothing.
    void runMenuCommand(const QString& name);
    void runRecentFileCommand(int index);
    QAction* menuEntry(const QString& name) const;

    // Tools > Class Statistics...: shows the statistics window of this
    // sheet (one at a time, non-modal), which follows every recalculation
    // and closes with this window. Null while none is open.
    void showStatistics();
    StatisticsWindow* statisticsWindow() const;

signals:
    // New has asked its questions: unload this window and load a fresh one.
    void reloadRequested();
    // The figures were worked out again, after a change of the sheet, the
    // grading scale or the grading policy; what shows figures beside the grid reads them again.
    // A refresh that changes neither (a scroll, a heading toggle) draws from
    // the figures it has and does not signal.
    void figuresChanged();
    // The document may have changed: a step of the history was made, taken
    // back or made again, or a menu command ended. Whatever keeps a copy of
    // the document (its recovery file) looks again on this one signal.
    void documentChanged();

protected:
    // The unload: offers to save a changed sheet (a save asked for that did
    // not happen keeps the window open), releases the drawing resources and
    // ends the program unless the window is being reloaded.
    void closeEvent(QCloseEvent* event) override;
    // Coming back to the front, the window checks the files of its sheet.
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void releaseDrawingResources();

    // Offers to read the sheet again when another program changed its files
    // (see offerReload), unless a command is under way.
    void checkSheetFiles();

    void createControls();
    // The accessible names of the controls without a caption.
    void nameControls();
    void createMenus();

    // The load's steps, in order.
    void chooseLayout();
    void createTeacherFolders();
    void resetChangeFlags();
    void readSettingsFiles();
    void fillRecentFiles();
    void resetPositions();
    void loadGlyphs();
    void emptySheet();
    void readDefaultPrintFont();
    void placeCompactWindow();

    void placeWindowTop(int twips);
    void applyLayoutSizes();

    // The refresh's steps.
    void setScrollRanges();
    void writeStudentColumn();
    void writeNumberColumn();
    void writeAssignmentList();
    void recalcAndDraw();
    // Works the figures out again when the sheet, the grading scale or the
    // grading policy has changed since the last time.
    void updateFigures();
    // Whether figures worked out before a change of a few cells may be
    // brought up to date for those cells alone.
    bool figuresFollowCells() const;
    void writeRankList();
    void copyCanvasesToWindow();

    void showHeadings();

    // Scroll handlers and heading toggles.
    void onAssignmentScrolled();
    void onListScrolled();
    void onStudentScrolled();
    void onStudentHeadingClicked();
    void onStudentNumberHeadingClicked();

    // In-place entry.
    void onSurfacePressed(QPointF position);
    void onEntryFocusGained();
    void onEntryReturnPressed();
    void onEntryFocusLost();
    // Stores the typed score in its cell, after the checks every typed score
    // passes (a number too large is refused, one above the point value needs
    // the teacher's word). False when the score was refused or not kept: the
    // cell is unchanged. True also when there is nothing (more) to store.
    bool commitEntry();
    // Commits the entry as one undo step, "Score Entry"; an entry left as it
    // was opened joins the step before it.
    bool commitEntryStep();
    // After a refused score: the box stays open on its cell with the typed
    // text selected, to be typed again.
    void keepEntryOpen();
    // Commits the cell and opens its neighbour, scrolling the bars so that it
    // is shown; at the first or last student or assignment nothing happens.
    void onEntryMoveRequested(int students, int assignments);
    // Opens the entry box over a shown cell (1-based numbers).
    void openCell(int assignment, int student);

    // The grid's keys: Enter or a typed score opens the cursor's cell,
    // Delete clears it as an emptied box would be stored, in one undo step;
    // Escape in the box closes it and stores nothing.
    void onGridEditRequested(int assignment, int student, const QString& typed);
    void onGridClearRequested(int assignment, int student);
    void onEntryEscapePressed();
    // The box says which cell it is on: "Adams, Olivia, Quiz 1, 10 points",
    // with the cell's value as its description.
    void nameEntryField(int assignment, int student);
    // The Edit menu: Undo and Redo, captioned with the step they act on.
    void createEditMenu();
    void showEditEntries();
    void undo();
    void redo();

    DialogService* m_dialogs = nullptr;
    std::unique_ptr<DialogService> m_ownDialogs;
    std::optional<QSize> m_screenSize;
    TeacherFolders m_folders;
    QString m_glyphFolder;

    WindowLayout m_layout;
    SheetDocument m_document;
    SheetFiles m_sheetFiles;
    SheetHistory m_history{m_document, *this};
    // The recovery file of the sheet's unsaved changes; it notes every step
    // of the history and every command.
    std::unique_ptr<SheetRecovery> m_recovery;
    SheetFigures m_figures;
    // What m_figures were worked out from: the sheet's content stamp (0
    // before the first time), the grading scale and the grading policy.
    quint64 m_figuresStamp = 0;
    GradingScale m_figuresScale;
    std::optional<GradingPolicy> m_figuresPolicy;
    FigureUpdater m_figureUpdater; // brings m_figures up to date after a few cells
    AppSettings m_settings;
    PrintFont m_printFont;
    PrintFont m_dialogFont; // the font dialog's current font
    std::unique_ptr<GlyphGrid> m_glyphGrid;

    int m_topStudent = 0;
    int m_leftAssignment = 0;
    int m_topListAssignment = 0;
    int m_selectedAssignment = 0;
    int m_selectedStudent = 0;
    bool m_closing = false;
    int m_topEdgeTwips = WindowLayout::topEdgeTwips; // the top edge last asked for
    bool m_topEdgeAwaitsFrame = false;               // placed before the window manager framed it
    bool m_checkingEntry = false;                    // a typed score's message box is open
    bool m_entryTaken = false; // the box's text was committed (or refused) and not edited since
    bool m_ignoreSurfacePress = false; // the press that took the focus from a refused score
    bool m_entryCancelled = false;     // Escape is closing the box: nothing is stored
    bool m_reloading = false;
    int m_commandsRunning = 0;    // menu commands under way (one may run another)
    bool m_checkingFiles = false; // the offer to read the changed sheet again is open
    StudentHeading m_studentHeadingMode = StudentHeading::Names;
    NumberHeading m_numberHeadingMode = NumberHeading::Numbers;
    RunState m_ownRun;
    RunState* m_run = &m_ownRun;

    SheetSurface* m_surface = nullptr;
    ScoreGrid* m_grid = nullptr;
    QScrollBar* m_studentScroll = nullptr;
    ClickableLabel* m_studentNumberHeading = nullptr;
    ClickableLabel* m_studentHeading = nullptr;
    TextColumn* m_studentNumberColumn = nullptr;
    TextColumn* m_studentColumn = nullptr;
    QLabel* m_classAverageLabel = nullptr;
    QScrollBar* m_assignmentScroll = nullptr;
    QLabel* m_averageScoreLabel = nullptr;
    QLabel* m_averagePercentLabel = nullptr;
    QScrollBar* m_listScroll = nullptr;
    QLabel* m_listNumberHeading = nullptr;
    QLabel* m_listNameHeading = nullptr;
    QLabel* m_listValueHeading = nullptr;
    ListLabel* m_listNumbers = nullptr;
    TextColumn* m_listNames = nullptr;
    TextColumn* m_listValues = nullptr;
    EntryField* m_entryField = nullptr;
    std::array<QAction*, AppSettings::recentFileCount> m_recentEntries{};
    QMenu* m_recentMenu = nullptr; // the File menu, which lists them
    QAction* m_undoEntry = nullptr;
    QAction* m_redoEntry = nullptr;
    QAction* m_droppedEntry = nullptr; // "Older changes can no longer be undone"
    QPointer<StatisticsWindow> m_statisticsWindow;
};
