#include "SheetStep.h"

#include "SheetDocument.h"
#include "SheetView.h"

namespace {

// The joined cells as they were before the step (from the last to the first)
// or after it (from the first to the last).
void putBefore(GradeSheet& sheet, const std::vector<CellChange>& changes)
{
    for (auto change = changes.rbegin(); change != changes.rend(); ++change)
        sheet.setScore(change->cell.assignment, change->cell.student, change->before);
}

void putAfter(GradeSheet& sheet, const std::vector<CellChange>& changes)
{
    for (const CellChange& change : changes)
        sheet.setScore(change.cell.assignment, change.cell.student, change.after);
}

} // namespace

SheetStep::SheetStep(const QString& name, SheetDocument& document, SheetView& view)
    : QUndoCommand(name), m_document(document), m_view(view)
{
}

qsizetype SheetStep::memoryUsed(const SheetStep* previous) const
{
    qsizetype used = stepOverhead + contentMemory(previous);
    used += qsizetype(m_joinedCells.capacity() * sizeof(CellChange));
    for (const CellChange& change : m_joinedCells)
        used += cellMemory(change.before) + cellMemory(change.after);
    return used;
}

bool SheetStep::mergeWith(const QUndoCommand* other)
{
    std::optional<CellChange> cell = static_cast<const SheetStep*>(other)->joiningCell();
    if (!cell)
        return false;
    m_joinedCells.push_back(std::move(*cell));
    return true;
}

void SheetStep::undo()
{
    putBefore(m_document.sheet, m_joinedCells);
    undoChange();
    showChange();
}

void SheetStep::redo()
{
    // The first redo comes from the push: the change has just been made.
    if (!m_pushed) {
        m_pushed = true;
        return;
    }
    redoChange();
    putAfter(m_document.sheet, m_joinedCells);
    showChange();
}

void SheetStep::handJoinedCellsTo(SheetStep& step)
{
    step.m_joinedCells = std::move(m_joinedCells);
}

// A text cell's shared text and its header, rounded up.
qsizetype SheetStep::cellMemory(const ScoreCell& cell)
{
    if (cell.kind() != ScoreCell::Kind::Text)
        return 0;
    return 32 + cell.textValue().size() * qsizetype(sizeof(QChar));
}

void SheetStep::showChange()
{
    m_document.unsavedChanges = true;
    m_view.setAssignmentScrollMaximum(m_document.sheet.assignmentCount());
    m_view.setStudentScrollMaximum(m_document.sheet.studentCount());
    m_view.refreshSheet();
}
