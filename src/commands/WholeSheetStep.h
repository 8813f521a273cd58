#pragma once

#include "SheetSideState.h"
#include "SheetSnapshot.h"
#include "SheetStep.h"

#include <memory>

// A change that may touch anything of the sheet (a command of the Options or
// Input Scores menus, Copy Students, an import): the whole sheet before and
// after it, as compact snapshots, and what the sheet holds in its side files
// (its grading policy, its roster), so that Undo and Redo give those back with
// it. When the step below it left the sheet as this one found it, the two
// hold one snapshot and one side state between them.
class WholeSheetStep : public SheetStep
{
public:
    using SideState = std::shared_ptr<const SheetSideState>;

    WholeSheetStep(const QString& name, SheetSnapshot before, SheetSnapshot after,
                   SideState sideBefore, SideState sideAfter, SheetDocument& document,
                   SheetView& view);

    const SheetSnapshot& before() const { return m_before; }
    const SheetSnapshot& after() const { return m_after; }
    const SideState& sideAfter() const { return m_sideAfter; }

    std::unique_ptr<SheetStep> renewed() override;

protected:
    void undoChange() override;
    void redoChange() override;
    qsizetype contentMemory(const SheetStep* previous) const override;

private:
    SheetSnapshot m_before;
    SheetSnapshot m_after;
    SideState m_sideBefore;
    SideState m_sideAfter;
};
