// The Edit menu between File and Options: Undo and Redo of the sheet's
// history, each captioned with the step it acts on ("Undo Add Student"), and
// below them, once the history's bounds have dropped old steps, the notice
// that older changes can no longer be undone.

#include "MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

const QString undoCaption = QStringLiteral("Undo");
const QString redoCaption = QStringLiteral("Redo");
const QString droppedCaption = QStringLiteral("Older changes can no longer be undone");

QString captionWith(const QString& caption, const QString& stepName)
{
    return stepName.isEmpty() ? caption : caption + u' ' + stepName;
}

} // namespace

void MainWindow::createEditMenu()
{
    auto* menu = new QMenu(QStringLiteral("&Edit"), menuBar());
    menu->setObjectName(QStringLiteral("mnuEdit"));
    menu->menuAction()->setObjectName(QStringLiteral("mnuEdit"));
    QAction* options = menuBar()->findChild<QMenu*>(QStringLiteral("mnuOptions"))->menuAction();
    menuBar()->insertMenu(options, menu);

    m_undoEntry = menu->addAction(undoCaption);
    m_undoEntry->setObjectName(QStringLiteral("mnuUndo"));
    m_undoEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoEntry = menu->addAction(redoCaption);
    m_redoEntry->setObjectName(QStringLiteral("mnuRedo"));
    m_redoEntry->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(m_undoEntry, &QAction::triggered, this, &MainWindow::undo);
    connect(m_redoEntry, &QAction::triggered, this, &MainWindow::redo);
    // When the history's bounds drop old steps, the menu says so below Redo:
    // a notice, never a command.
    m_droppedEntry = menu->addAction(droppedCaption);
    m_droppedEntry->setObjectName(QStringLiteral("mnuUndoLimit"));
    m_droppedEntry->setEnabled(false);

    QUndoStack& stack = m_history.stack();
    connect(&stack, &QUndoStack::indexChanged, this, &MainWindow::showEditEntries);
    m_history.setDroppedStepsNotice([this] { showEditEntries(); });
    showEditEntries();
}

void MainWindow::showEditEntries()
{
    m_undoEntry->setText(captionWith(undoCaption, m_history.undoName()));
    m_undoEntry->setEnabled(m_history.canUndo());
    m_redoEntry->setText(captionWith(redoCaption, m_history.redoName()));
    m_redoEntry->setEnabled(m_history.canRedo());
    m_droppedEntry->setVisible(m_history.hasDroppedSteps());
}

void MainWindow::undo()
{
    // The history commits a cell being typed first, as a step of its own.
    m_history.undo();
}

void MainWindow::redo()
{
    m_history.redo();
}
