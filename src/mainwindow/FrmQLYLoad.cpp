// The main window's load: each step runs even when an earlier one failed,
// and a step that fails leaves the values it would have set as they were.

#include "FrmQLY.h"

#include "AppFolders.h"
#include "GlyphGrid.h"
#include "RestartFlag.h"
#include "SettingsFiles.h"
#include "SheetSurface.h"
#include "StartUp.h"

#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>

#include "ListLabel.h"
#include "TextColumn.h"

// The order matters: the layout is chosen before loadGlyphs builds the grid from it, the settings
// are read before the steps that pass them on in a command context, and the refresh comes last
// because it draws on the glyph grid.
void FrmQLY::formLoad()
{
    chooseLayout();
    createGradesFolder();
    resetChangeFlags();
    readSettingsFiles();
    fillRecentFiles();
    resetPositions();
    loadGlyphs();
    emptySheet();
    readDefaultPrintFont();
    placeCompactWindow();
    refreshSheet();
}

void FrmQLY::chooseLayout()
{
    // Without a set size and without a screen this stays an invalid QSize, and forScreen has to
    // choose from that.
    QSize screenPixels = m_screenSize.value_or(QSize());
    if (!m_screenSize && screen())
        screenPixels = screen()->size();
    m_layout = WindowLayout::forScreen(screenPixels);
    applyLayoutSizes();
    if (m_layout.compact) {
        const QSize client = WindowLayout::designedClientSize();
        // The menu bar takes its height out of the window, so it is added to leave the designed
        // client area whole.
        resize(client.width(), client.height() + menuBar()->sizeHint().height());
    } else {
        resize(WindowLayout::normalWindowSize());
    }
    placeWindowTop(WindowLayout::topEdgeTwips);
}

void FrmQLY::applyLayoutSizes()
{
    // The layout decides one dimension of each control; the other is kept as it was.
    m_hsbA->resize(m_layout.hsbAWidth(), m_hsbA->height());
    m_vsbA->resize(m_vsbA->width(), m_layout.vsbAHeight());
    m_lblAN->resize(m_lblAN->width(), m_layout.listHeight());
    m_txtA->resize(m_txtA->width(), m_layout.listHeight());
    m_txtAV->resize(m_txtAV->width(), m_layout.listHeight());
}

void FrmQLY::placeWindowTop(int twips)
{
    move(pos().x(), twips / WindowLayout::twipsPerPixel);
}

void FrmQLY::createGradesFolder()
{
    // Creates missing parent folders too and succeeds when the folder exists. The result is not
    // checked, so the load goes on after a failure.
    QDir().mkpath(gradesFolder(m_applicationFolder));
}

void FrmQLY::resetChangeFlags()
{
    m_document.unsavedChanges = false;
    restartFlag = false;
}

void FrmQLY::readSettingsFiles()
{
    // The reader applies the grading-scale defaults (thresholds 94, 86, 76,
    // 70, 60 when none are stored; round-up "0" when empty).
    m_settings = readSettings(m_applicationFolder);
}

void FrmQLY::fillRecentFiles()
{
    CommandContext context = commandContext();
    ::fillRecentFiles(context);
}

void FrmQLY::resetPositions()
{
    m_document.saveMode = SaveMode::SaveAs;
    m_topStudent = 0;
    m_leftAssignment = 0;
    m_topListAssignment = 0;
}

void FrmQLY::loadGlyphs()
{
    // The surface lets go of its grid first, because the assignment below destroys any earlier one
    // and would leave the surface with a dangling pointer.
    m_surface->setGlyphGrid(nullptr);
    m_glyphGrid = std::make_unique<GlyphGrid>(m_layout.gridLayout());
    m_glyphGrid->load(&programFile);
    m_surface->setGlyphGrid(m_glyphGrid.get());
    copyCanvasesToWindow();
}

void FrmQLY::emptySheet()
{
    m_document.sheet.clear();
}

void FrmQLY::readDefaultPrintFont()
{
    CommandContext context = commandContext();
    settleDefaultPrintFont(context);
}

void FrmQLY::placeCompactWindow()
{
    if (m_layout.compact)
        placeWindowTop(m_layout.lateTopEdgeTwips());
}
