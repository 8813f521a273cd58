// The window's watch over the files of its open sheet: when it comes back
// to the front, a sheet file that another program changed is offered to be
// read again.

#include "MainWindow.h"

#include "ChangedOnDisk.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Checked once the activation is handled, never from inside it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, &MainWindow::checkSheetFiles);
}

void MainWindow::checkSheetFiles()
{
    // Not while a command or a question is under way: the window came to
    // the front because its dialog closed, and the command goes on.
    if (m_closing || m_commandsRunning > 0 || m_checkingEntry || m_checkingFiles ||
        !isActiveWindow() || QApplication::activeModalWidget())
        return;
    m_checkingFiles = true;
    CommandContext context = commandContext();
    if (offerReload(context))
        m_history.clear();
    m_checkingFiles = false;
}
