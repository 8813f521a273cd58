/*
 * Implements the undo step of a cleared score, adding to its base only the way it is renewed.
 */
#include "ClearedScoreStep.h"

ClearedScoreStep::ClearedScoreStep(const QString& name, CellChange change, SheetDocument& document,
                                   SheetView& view)
    : CellStep(name, std::move(change), document, view)
{
}

std::unique_ptr<SheetStep> ClearedScoreStep::renewed()
{
    // Moves the change out, so this step must not be undone or redone afterwards.
    auto step = std::make_unique<ClearedScoreStep>(text(), takeChange(), document(), view());
    handJoinedCellsTo(*step);
    return step;
}
