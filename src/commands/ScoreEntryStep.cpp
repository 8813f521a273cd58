#include "ScoreEntryStep.h"

ScoreEntryStep::ScoreEntryStep(const QString& name, CellChange change, Joining joining,
                               SheetDocument& document, SheetView& view)
    : CellStep(name, std::move(change), document, view), m_joining(joining)
{
}

std::optional<CellChange> ScoreEntryStep::joiningCell() const
{
    if (m_joining == Joining::OwnStep)
        return std::nullopt;
    return change();
}

std::unique_ptr<SheetStep> ScoreEntryStep::renewed()
{
    // Renewed, the step stands on its own: it joined its step when it was
    // pushed, or there was none.
    auto step = std::make_unique<ScoreEntryStep>(text(), takeChange(), Joining::OwnStep, document(),
                                                 view());
    handJoinedCellsTo(*step);
    return step;
}
