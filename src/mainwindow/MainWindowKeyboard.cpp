// The grid without the mouse: a cell opened or cleared from the keyboard
// cursor, the entry box closed with Escape, and what the box tells
// assistive technology about its cell.

#include "MainWindow.h"

#include "EntryField.h"
#include "ScoreGrid.h"
#include "SheetSurface.h"

#include <QCoreApplication>
#include <QKeyEvent>

void MainWindow::onGridEditRequested(int assignment, int student, const QString& typed)
{
    openCell(assignment, student);
    // The key that opened the box is its first character, typed over the
    // selected value.
    if (!typed.isEmpty()) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(m_entryField, &key);
    }
}

void MainWindow::onGridClearRequested(int assignment, int student)
{
    // Stored as an emptied box is, with the same checks, as one step.
    m_selectedAssignment = assignment;
    m_selectedStudent = student;
    m_entryField->setText(QString());
    m_entryTaken = false;
    if (m_history.runClearScore({assignment - 1, student - 1}, [this] { commitEntry(); }))
        m_document.unsavedChanges = true;
    refreshSheet();
}

void MainWindow::onEntryEscapePressed()
{
    // The cell keeps what it holds: no commit, no step, no change.
    m_entryTaken = true;
    m_entryCancelled = true;
    hideEntryField();
    m_entryCancelled = false;
    m_surface->setFocus(Qt::OtherFocusReason);
}

void MainWindow::nameEntryField(int assignment, int student)
{
    const GridTable table = m_grid->table();
    m_entryField->setAccessibleName(table.rowHeader(student - 1) + QStringLiteral(", ") +
                                    table.columnHeader(assignment - 1));
    m_entryField->setAccessibleDescription(table.cellText(student - 1, assignment - 1));
}
