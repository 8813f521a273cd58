#pragma once

#include "AppSettings.h"
#include "CommandContext.h"
#include "DialogService.h"
#include "PrintFont.h"
#include "SheetDocument.h"
#include "SheetFigures.h"
#include "SheetView.h"
#include "WindowLayout.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class ClickableLabel;
class GlyphGrid;
class EntryField;
class ListLabel;
class QAction;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollBar;
class SheetSurface;
class TextColumn;

// The gradebook's main window: the menus, the student and assignment
// columns, the drawn score grid with its totals, the scroll bars and the
// in-place entry box. It owns the open sheet, its figures and the settings,
// and hands them to each menu command as a CommandContext.
class FrmQLY : public QMainWindow, public SheetView
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 14;   // pixels per grid row and text line
    static constexpr int columnWidth = 30; // pixels per grid column
    static constexpr int visibleRows = 20;

    // Without a dialog service the window shows Qt's standard dialogs.
    explicit FrmQLY(DialogService* dialogs = nullptr, QWidget* parent = nullptr);
    ~FrmQLY() override;

    // The screen size the layout is chosen from; by default the size of the
    // screen the window is on. Takes effect at the next load.
    void setScreenSize(const QSize& screenPixels) { m_screenSize = screenPixels; }
    // Where the settings files and the Grades folder are; by default the
    // per-user data folder.
    void setApplicationFolder(const QString& folder) { m_applicationFolder = folder; }

    // The window's load: layout, folders, settings, recent files, glyphs, an
    // empty sheet, the default print font and the first refresh.
    void formLoad();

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
    const SheetFigures& figures() const { return m_figures; }
    AppSettings& settings() { return m_settings; }
    PrintFont& printFont() { return m_printFont; }
    PrintFont& dialogFont() { return m_dialogFont; }
    DialogService& dialogs() { return *m_dialogs; }
    const QString& applicationFolder() const { return m_applicationFolder; }
    const WindowLayout& layout() const { return m_layout; }
    const GlyphGrid& glyphGrid() const { return *m_glyphGrid; }

    int topStudent() const { return m_topStudent; }
    int leftAssignment() const { return m_leftAssignment; }
    int topListAssignment() const { return m_topListAssignment; }
    int selectedAssignment() const { return m_selectedAssignment; }
    int selectedStudent() const { return m_selectedStudent; }

    // Runs the command of the menu entry with this name (nothing when the
    // entry has no command yet).
    void runMenuCommand(const QString& name);
    void runRecentFileCommand(int index);
    QAction* menuEntry(const QString& name) const;

signals:
    // New has asked its questions: unload this window and load a fresh one.
    void reloadRequested();

protected:
    // The unload: offers to save a changed sheet (a save asked for that did
    // not happen keeps the window open), releases the drawing resources and
    // ends the program unless the window is being reloaded.
    void closeEvent(QCloseEvent* event) override;

private:
    void releaseDrawingResources();

    void createControls();
    void createMenus();

    // The load's steps, in order.
    void chooseLayout();
    void createGradesFolder();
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
    void writeRankList();
    void copyCanvasesToWindow();

    // Scroll handlers and heading toggles.
    void hsbA_Change();
    void vsbA_Change();
    void vsbS_Change();
    void lblStudent_Click();
    void lblSN_Click();

    // In-place entry.
    void Form_MouseDown(QPointF position);
    void txtEnter_GotFocus();
    void txtEnter_KeyDown();
    void txtEnter_LostFocus();
    void commitEntry();

    DialogService* m_dialogs = nullptr;
    std::unique_ptr<DialogService> m_ownDialogs;
    std::optional<QSize> m_screenSize;
    QString m_applicationFolder;

    WindowLayout m_layout;
    SheetDocument m_document;
    SheetFigures m_figures;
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

    SheetSurface* m_surface = nullptr;
    QScrollBar* m_vsbS = nullptr;
    ClickableLabel* m_lblSN = nullptr;
    ClickableLabel* m_lblStudent = nullptr;
    TextColumn* m_txtSN = nullptr;
    TextColumn* m_txtS = nullptr;
    QLabel* m_lblClassAvg = nullptr;
    QScrollBar* m_hsbA = nullptr;
    QLabel* m_lblAvgScore = nullptr;
    QLabel* m_label1 = nullptr;
    QScrollBar* m_vsbA = nullptr;
    QLabel* m_lblA1 = nullptr;
    QLabel* m_lblA2 = nullptr;
    QLabel* m_lblAV = nullptr;
    ListLabel* m_lblAN = nullptr;
    TextColumn* m_txtA = nullptr;
    TextColumn* m_txtAV = nullptr;
    EntryField* m_txtEnter = nullptr;
    QLineEdit* m_txtTruncate = nullptr;
    QLineEdit* m_txtTruncateS = nullptr;
    std::array<QAction*, AppSettings::recentFileCount> m_recentEntries{};
};
