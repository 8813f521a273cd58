// The Edit menu between File and Options: Undo and Redo of the sheet's
// history, each captioned with the step it acts on ("Undo Add Student").

#include "MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

const QString undoCaption = QStringLiteral("Undo");
const QString redoCaption = QStringLiteral("Redo");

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

    QUndoStack& stack = m_history.stack();
    connect(&stack, &QUndoStack::indexChanged, this, &MainWindow::showEditEntries);
    showEditEntries();
}

void MainWindow::showEditEntries()
{
    m_undoEntry->setText(captionWith(undoCaption, m_history.undoName()));
    m_undoEntry->setEnabled(m_history.canUndo());
    m_redoEntry->setText(captionWith(redoCaption, m_history.redoName()));
    m_redoEntry->setEnabled(m_history.canRedo());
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
