// Typing a score straight into a grid cell: the hit test, the entry box and
// the rule that turns the typed text into the stored value.

#include "MainWindow.h"

#include "EntryField.h"
#include "GlyphGrid.h"
#include "GradingPolicy.h"
#include "NumberText.h"
#include "Rounding.h"
#include "ScoreGrid.h"
#include "SheetSurface.h"
#include "TypedScore.h"

#include <QApplication>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

void MainWindow::onSurfacePressed(QPointF position)
{
    // The mouse's: the cursor frame shows again once the keys move it.
    m_grid->setFrameShown(false);
    if (m_ignoreSurfacePress) {
        m_ignoreSurfacePress = false;
        return;
    }
    if (m_entryField->isVisible()) {
        if (!commitEntryStep()) {
            keepEntryOpen();
            return;
        }
        hideEntryField();
    }
    const GradeSheet& sheet = m_document.sheet;
    const int students = sheet.studentCount();
    const int assignments = sheet.assignmentCount();
    if (students != 0 && assignments != 0) {
        const int columns = std::min(assignments, m_layout.visibleColumns());
        const int rows = std::min(students, int(visibleRows));
        const double x = position.x();
        const double y = position.y();
        const double gridLeft = GlyphGrid::gridPosition.x();
        bool hit = x >= gridLeft && x < gridLeft + columnWidth * columns && y >= rowHeight &&
                   y < rowHeight + rowHeight * rows;
        int column = 0;
        int row = 0;
        if (hit) {
            column = (int(roundHalfEven(x)) - int(gridLeft)) / columnWidth;
            row = int(roundHalfEven(y)) / rowHeight;
            const int assignment = m_leftAssignment + column;
            const int student = m_topStudent + row - 1;
            hit =
                assignment >= 1 && assignment <= assignments && student >= 1 && student <= students;
        }
        if (hit) {
            openCell(m_leftAssignment + column, m_topStudent + row - 1);
        } else {
            hideEntryField();
        }
    }
    refreshSheet();
}

void MainWindow::openCell(int assignment, int student)
{
    m_selectedAssignment = assignment;
    m_selectedStudent = student;
    const int column = assignment - m_leftAssignment;
    const int row = student - m_topStudent + 1;
    m_entryField->move(int(GlyphGrid::gridPosition.x()) + columnWidth * column, rowHeight * row);
    m_entryField->show();
    m_entryField->raise();
    m_entryField->setText(m_document.sheet.score(assignment - 1, student - 1).displayText());
    m_entryTaken = false;
    m_grid->setCursor({student, assignment, 0});
    nameEntryField(assignment, student);
    m_entryField->setFocus(Qt::MouseFocusReason);
}

void MainWindow::onEntryMoveRequested(int students, int assignments)
{
    const GradeSheet& sheet = m_document.sheet;
    const int student = m_selectedStudent + students;
    const int assignment = m_selectedAssignment + assignments;
    if (student < 1 || student > sheet.studentCount() || assignment < 1 ||
        assignment > sheet.assignmentCount())
        return;

    if (!commitEntryStep()) {
        keepEntryOpen();
        return;
    }
    hideEntryField(); // redraws
    // A cell beyond the shown rows or columns is brought in by its bar, whose
    // change handler redraws as a scroll by hand does.
    const int columns = m_layout.visibleColumns();
    if (student < m_topStudent)
        m_studentScroll->setValue(student);
    else if (student >= m_topStudent + visibleRows)
        m_studentScroll->setValue(student - visibleRows + 1);
    if (assignment < m_leftAssignment)
        m_assignmentScroll->setValue(assignment);
    else if (assignment >= m_leftAssignment + columns)
        m_assignmentScroll->setValue(assignment - columns + 1);
    openCell(assignment, student);
}

void MainWindow::onEntryFocusGained()
{
    setSelected(m_entryField);
}

void MainWindow::onEntryReturnPressed()
{
    if (!commitEntryStep()) {
        keepEntryOpen();
        return;
    }
    hideEntryField();
    // The grid keeps the keys, so the arrows scroll on from here.
    m_surface->setFocus(Qt::OtherFocusReason);
}

void MainWindow::onEntryFocusLost()
{
    // The focus also leaves the box for the message box of its own check.
    if (m_closing || m_checkingEntry || m_entryCancelled)
        return;
    m_document.unsavedChanges = true;
    if (!commitEntryStep()) {
        // A click into the grid took the focus: the box stays on its cell,
        // and the press goes no further.
        if (m_surface->hasFocus()) {
            m_ignoreSurfacePress = true;
            QTimer::singleShot(0, this, [this] { m_ignoreSurfacePress = false; });
            keepEntryOpen();
            return;
        }
        // Left for elsewhere: the refused score is dropped, and the box
        // shows what the cell still holds.
        const GradeSheet& sheet = m_document.sheet;
        m_entryField->setText(
            sheet.score(m_selectedAssignment - 1, m_selectedStudent - 1).displayText());
    }
    refreshSheet();
}

bool MainWindow::commitEntryStep()
{
    // A cell opened and left as it was still becomes typed text; that joins
    // the step before it, so Undo takes back what the teacher typed.
    bool taken = true;
    const auto commit = [this, &taken] { taken = commitEntry(); };
    m_history.runScoreEntry({m_selectedAssignment - 1, m_selectedStudent - 1}, commit,
                            m_entryField->isModified() ? ScoreEntryStep::Joining::OwnStep
                                                       : ScoreEntryStep::Joining::JoinsPrevious);
    return taken;
}

void MainWindow::keepEntryOpen()
{
    m_entryTaken = false;
    m_entryField->show();
    m_entryField->setFocus(Qt::OtherFocusReason);
    setSelected(m_entryField);
}

void MainWindow::hideEntryField()
{
    // Taking the focus away first runs the box's lost-focus handler, which
    // commits the entry, before the caller goes on.
    if (m_entryField->hasFocus())
        m_entryField->clearFocus();
    m_entryField->hide();
}

// Upper case; "E" stays as it is; anything else becomes the number it starts
// with, without its sign, rounded as every typed score is.
bool MainWindow::commitEntry()
{
    // A command may have removed the cell since it was opened.
    GradeSheet& sheet = m_document.sheet;
    if (m_selectedAssignment < 1 || m_selectedAssignment > sheet.assignmentCount() ||
        m_selectedStudent < 1 || m_selectedStudent > sheet.studentCount())
        return true;
    // Enter, a click or a move commits first; the focus leaving the box then
    // finds nothing more to store.
    if (m_entryTaken)
        return true;
    const int a = m_selectedAssignment - 1;
    const int s = m_selectedStudent - 1;
    // Under blanks that are not graded yet, an emptied box leaves the cell
    // empty: cleared, not a 0.
    if (blanksNotGraded(m_document.policy) && ScoreCell::text(m_entryField->text()).isBlank()) {
        m_entryTaken = true;
        m_entryField->setText(QString());
        sheet.setScore(a, s, ScoreCell());
        if (!m_entryField->hasFocus())
            refreshSheet();
        return true;
    }
    m_checkingEntry = true;
    const std::optional<TypedScore> score = confirmTypedScore(
        *m_dialogs, m_entryField->text(), sheet.assignmentValue(a), sheet.score(a, s));
    m_checkingEntry = false;
    m_entryTaken = true;
    if (!score)
        return false;
    const QString text = score->excused ? QStringLiteral("E") : numberText(score->value);
    m_entryField->setText(text);
    sheet.setScore(a, s, ScoreCell::text(text));
    // A question about the score took the focus from the box, and with it
    // the refresh that leaving the box brings: the window shows the stored
    // score as soon as the question closes.
    if (!m_entryField->hasFocus())
        refreshSheet();
    return true;
}
