#pragma once

#include "CellStep.h"

// A score typed into the grid and committed: the cell it changed. A commit of
// a cell that the teacher opened and left as it was (which turns its value
// into typed text) joins the step before it, whatever its kind, and stands
// on its own only when there is none.
class ScoreEntryStep : public CellStep
{
public:
    enum class Joining { OwnStep, JoinsPrevious };

    ScoreEntryStep(const QString& name, CellChange change, Joining joining, SheetDocument& document,
                   SheetView& view);

    std::optional<CellChange> joiningCell() const override;
    std::unique_ptr<SheetStep> renewed() override;

private:
    Joining m_joining;
};
