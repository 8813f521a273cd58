#pragma once

#include "SheetStep.h"

// A change of one cell of the sheet: the cell before and after, and nothing
// else of the sheet. The kinds of such changes (a typed score, a cleared
// score) are the classes derived from it.
class CellStep : public SheetStep
{
public:
    const CellChange& change() const { return m_change; }

protected:
    CellStep(const QString& name, CellChange change, SheetDocument& document, SheetView& view);

    void undoChange() override;
    void redoChange() override;
    qsizetype contentMemory(const SheetStep* previous) const override;

    // For renewed(): the change, handed over.
    CellChange takeChange() { return std::move(m_change); }

private:
    CellChange m_change;
};
