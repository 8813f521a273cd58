#pragma once

#include "SheetStep.h"

// A score typed into the grid and committed: the cell it changed, before and
// after, and nothing else of the sheet. A commit of a cell that the teacher
// opened and left as it was (which turns its value into typed text) joins the
// step before it, whatever its kind, and stands on its own only when there
// is none.
class ScoreEntryStep : public SheetStep
{
public:
    enum class Joining { OwnStep, JoinsPrevious };

    ScoreEntryStep(const QString& name, CellChange change, Joining joining, SheetDocument& document,
                   SheetView& view);

    std::optional<CellChange> joiningCell() const override;
    std::unique_ptr<SheetStep> renewed() override;

protected:
    void undoChange() override;
    void redoChange() override;
    qsizetype contentMemory(const SheetStep* previous) const override;

private:
    CellChange m_change;
    Joining m_joining;
};
