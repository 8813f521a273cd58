#include "ScoreEntryStep.h"

#include "SheetDocument.h"

ScoreEntryStep::ScoreEntryStep(const QString& name, CellChange change, Joining joining,
                               SheetDocument& document, SheetView& view)
    : SheetStep(name, document, view), m_change(std::move(change)), m_joining(joining)
{
}

std::optional<CellChange> ScoreEntryStep::joiningCell() const
{
    if (m_joining == Joining::OwnStep)
        return std::nullopt;
    return m_change;
}

std::unique_ptr<SheetStep> ScoreEntryStep::renewed()
{
    // Renewed, the step stands on its own: it joined its step when it was
    // pushed, or there was none.
    auto step = std::make_unique<ScoreEntryStep>(text(), std::move(m_change), Joining::OwnStep,
                                                 document(), view());
    handJoinedCellsTo(*step);
    return step;
}

void ScoreEntryStep::undoChange()
{
    const GradeSheet::CellPosition& cell = m_change.cell;
    document().sheet.setScore(cell.assignment, cell.student, m_change.before);
}

void ScoreEntryStep::redoChange()
{
    const GradeSheet::CellPosition& cell = m_change.cell;
    document().sheet.setScore(cell.assignment, cell.student, m_change.after);
}

qsizetype ScoreEntryStep::contentMemory(const SheetStep*) const
{
    return qsizetype(sizeof(CellChange)) + cellMemory(m_change.before) + cellMemory(m_change.after);
}
