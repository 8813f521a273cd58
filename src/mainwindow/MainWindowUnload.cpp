// The main window's unload: the offer to save a changed sheet, the release
// of the drawing resources and, unless New is reloading the window, the end
// of the program.

#include "MainWindow.h"

#include "GlyphGrid.h"
#include "SheetSurface.h"
#include "ShutDown.h"
#include "StatisticsWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A score still being typed is part of the sheet the teacher may save.
    hideEntryField();
    CommandContext context = commandContext();
    // A save the teacher asked for that did not happen keeps the window open,
    // with the sheet and its changes.
    if (!offerToSave(context)) {
        event->ignore();
        return;
    }
    releaseDrawingResources();
    // Another window may open the sheet now; the window itself goes later.
    m_sheetFiles.lock.release();
    event->accept();
    // The statistics window shows this sheet: it goes with it.
    if (m_statisticsWindow)
        m_statisticsWindow->close();
    if (!m_reloading)
        QCoreApplication::quit();
}

void MainWindow::releaseDrawingResources()
{
    m_closing = true;
    m_surface->setGlyphGrid(nullptr);
    m_glyphGrid = std::make_unique<GlyphGrid>(m_layout.gridLayout());
}
