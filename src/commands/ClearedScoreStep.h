#pragma once

#include "CellStep.h"

// A score cleared from the grid with Delete: the cell it emptied.
class ClearedScoreStep : public CellStep
{
public:
    ClearedScoreStep(const QString& name, CellChange change, SheetDocument& document,
                     SheetView& view);

    std::unique_ptr<SheetStep> renewed() override;
};
