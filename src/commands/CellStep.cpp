/*
 * Undoes and redoes a one-cell change by writing the stored earlier or later content into the
 * sheet, whatever the cell holds at that moment.
 */
#include "CellStep.h"

#include "SheetDocument.h"

CellStep::CellStep(const QString& name, CellChange change, SheetDocument& document, SheetView& view)
    : SheetStep(name, document, view), m_change(std::move(change))
{
}

void CellStep::undoChange()
{
    const GradeSheet::CellPosition& cell = m_change.cell;
    document().sheet.setScore(cell.assignment, cell.student, m_change.before);
}

void CellStep::redoChange()
{
    const GradeSheet::CellPosition& cell = m_change.cell;
    document().sheet.setScore(cell.assignment, cell.student, m_change.after);
}

// The previous step is ignored, as a cell step keeps both of its cells in full itself.
qsizetype CellStep::contentMemory(const SheetStep*) const
{
    return qsizetype(sizeof(CellChange)) + cellMemory(m_change.before) + cellMemory(m_change.after);
}
