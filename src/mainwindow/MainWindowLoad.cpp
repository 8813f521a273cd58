// The main window's load: each step runs even when an earlier one failed,
// and a step that fails leaves the values it would have set as they were.

#include "MainWindow.h"

#include "GlyphGrid.h"
#include "ListLabel.h"
#include "ScoreGrid.h"
#include "SheetSideFiles.h"
#include "SheetSurface.h"
#include "StartUp.h"
#include "TextColumn.h"

#include <QLabel>
#include <QMenuBar>
#include <QMoveEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>

void MainWindow::load()
{
    chooseLayout();
    createTeacherFolders();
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

void MainWindow::chooseLayout()
{
    QSize screenPixels = m_screenSize.value_or(QSize());
    if (!m_screenSize && screen())
        screenPixels = screen()->size();
    m_layout = WindowLayout::forScreen(screenPixels);
    applyLayoutSizes();
    if (m_layout.compact) {
        const QSize client = WindowLayout::designedClientSize();
        resize(client.width(), client.height() + menuBar()->sizeHint().height());
    } else {
        resize(WindowLayout::normalWindowSize());
    }
    placeWindowTop(WindowLayout::topEdgeTwips);
}

void MainWindow::applyLayoutSizes()
{
    m_assignmentScroll->resize(m_layout.assignmentScrollWidth(), m_assignmentScroll->height());
    m_listScroll->resize(m_listScroll->width(), m_layout.listScrollHeight());
    m_listNumbers->resize(m_listNumbers->width(), m_layout.listHeight());
    m_listNames->resize(m_listNames->width(), m_layout.listHeight());
    m_listValues->resize(m_listValues->width(), m_layout.listHeight());
    m_grid->resize(m_layout.gridWidth(), m_grid->height());
    m_grid->setGridLayout(m_layout.gridLayout());
}

void MainWindow::placeWindowTop(int twips)
{
    // The designed top edge lies above the screen to hide the window's title
    // bar. It moves the window up by no more than the frame the window
    // manager adds above the client area (none on a desktop without
    // decorations, or before the window is decorated), so the menu bar is
    // always on screen.
    m_topEdgeTwips = twips;
    const int frameTop = geometry().y() - frameGeometry().y();
    // Until the window manager has framed the window, the frame is unknown:
    // the top edge is placed again once it is.
    m_topEdgeAwaitsFrame = frameTop == 0;
    move(pos().x(), std::max(twips / WindowLayout::twipsPerPixel, -frameTop));
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The frame may be known now: place the top edge again.
    placeWindowTop(m_topEdgeTwips);
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // A window manager that frames the window moves its client area down.
    if (m_topEdgeAwaitsFrame && geometry().y() != frameGeometry().y())
        placeWindowTop(m_topEdgeTwips);
}

void MainWindow::createTeacherFolders()
{
    ::createTeacherFolders(m_folders);
}

void MainWindow::resetChangeFlags()
{
    m_document.unsavedChanges = false;
    m_reloading = false;
}

void MainWindow::readSettingsFiles()
{
    CommandContext context = commandContext();
    ::readSettingsFiles(context);
}

void MainWindow::fillRecentFiles()
{
    CommandContext context = commandContext();
    ::fillRecentFiles(context);
}

void MainWindow::resetPositions()
{
    m_document.saveMode = SaveMode::SaveAs;
    m_topStudent = 0;
    m_leftAssignment = 0;
    m_topListAssignment = 0;
}

void MainWindow::loadGlyphs()
{
    m_surface->setGlyphGrid(nullptr);
    m_glyphGrid = std::make_unique<GlyphGrid>(m_layout.gridLayout());
    if (m_glyphFolder.isEmpty())
        m_glyphGrid->load(&programDataFile);
    else
        m_glyphGrid->load(GlyphSet::folderLocator(m_glyphFolder));
    m_surface->setGlyphGrid(m_glyphGrid.get());
    copyCanvasesToWindow();
}

// A new sheet has no side files either: New keeps the document's file
// name and title, not the old sheet's grading policy or roster.
void MainWindow::emptySheet()
{
    m_document.sheet.clear();
    forgetSideFiles(m_document);
    m_history.clear();
}

void MainWindow::readDefaultPrintFont()
{
    CommandContext context = commandContext();
    settleDefaultPrintFont(context);
}

void MainWindow::placeCompactWindow()
{
    if (m_layout.compact)
        placeWindowTop(m_layout.lateTopEdgeTwips());
}
