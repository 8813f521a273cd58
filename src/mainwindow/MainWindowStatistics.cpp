// The main window's part of the Class Statistics window: opening it, feeding
// it every recalculation, and running its Save Picture and Print.

#include "MainWindow.h"

#include "SavePicture.h"
#include "StatisticsPrint.h"
#include "StatisticsWindow.h"

void MainWindow::showStatistics()
{
    if (!m_statisticsWindow) {
        m_statisticsWindow = new StatisticsWindow(m_document, m_figures, this);
        m_statisticsWindow->setAttribute(Qt::WA_DeleteOnClose);
        StatisticsWindow* window = m_statisticsWindow;
        connect(this, &MainWindow::figuresChanged, window, &StatisticsWindow::refresh);
        connect(window, &StatisticsWindow::savePictureRequested, this, [this, window] {
            CommandContext context = commandContext();
            saveStatisticsPicture(context, window->chartsPng());
        });
        connect(window, &StatisticsWindow::printRequested, this, [this] {
            CommandContext context = commandContext();
            printStatistics(context);
        });
    }
    m_statisticsWindow->show();
    m_statisticsWindow->raise();
    m_statisticsWindow->activateWindow();
}

StatisticsWindow* MainWindow::statisticsWindow() const
{
    return m_statisticsWindow;
}
