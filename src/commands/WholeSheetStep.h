#pragma once

#include "SheetSnapshot.h"
#include "SheetStep.h"

// A change that may touch anything of the sheet (a command of the Options or
// Input Scores menus, Copy Students, an import): the whole sheet before and
// after it, as compact snapshots. When the step below it left the sheet as
// this one found it, the two hold one snapshot between them.
class WholeSheetStep : public SheetStep
{
public:
    WholeSheetStep(const QString& name, SheetSnapshot before, SheetSnapshot after,
                   SheetDocument& document, SheetView& view);

    const SheetSnapshot& before() const { return m_before; }
    const SheetSnapshot& after() const { return m_after; }

    std::unique_ptr<SheetStep> renewed() override;

protected:
    void undoChange() override;
    void redoChange() override;
    qsizetype contentMemory(const SheetStep* previous) const override;

private:
    SheetSnapshot m_before;
    SheetSnapshot m_after;
};
