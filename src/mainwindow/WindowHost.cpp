#include "WindowHost.h"

#include "MainWindow.h"
#include "MenuCommands.h"

#include <QEventLoopLocker>
#include <QFileInfo>

WindowHost::WindowHost(WindowFactory factory, QObject* parent)
    : QObject(parent), m_factory(std::move(factory))
{
}

WindowHost::~WindowHost() = default;

void WindowHost::start(const QString& sheet)
{
    m_window = m_factory();
    showNewWindow();
    // Made absolute here: a bare name would otherwise be looked for in the
    // Grades folder, as a recent-file entry is.
    const QString path = sheet.isEmpty() ? QString() : QFileInfo(sheet).absoluteFilePath();
    // Before anything else, what windows of earlier runs ended without
    // saving; the changes of the sheet opened next are asked about as it
    // opens.
    recoverUnsavedChangesCommand(*m_window, path);
    if (!path.isEmpty())
        openSheetFileCommand(*m_window, path);
}

void WindowHost::reload()
{
    if (!m_window)
        return;
    // While one window goes and the next comes, no window is open: keep the
    // program from ending on its last window closing.
    const QEventLoopLocker keepRunning;
    const SheetDocument kept = m_window->document();

    m_window->setReloading(true);
    if (!m_window->close()) {
        // The window kept its sheet (a save that did not happen): stay.
        m_window->setReloading(false);
        return;
    }
    m_window.release()->deleteLater();

    m_window = m_factory();
    m_window->document() = kept;
    showNewWindow();
}

void WindowHost::showNewWindow()
{
    // Queued: New asks from inside a menu command of the window it replaces.
    connect(m_window.get(), &MainWindow::reloadRequested, this, &WindowHost::reload,
            Qt::QueuedConnection);
    m_window->setRunState(m_run);
    m_window->load();
    m_window->show();
}
