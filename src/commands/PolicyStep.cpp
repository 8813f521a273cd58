/*
 * Undo and redo both replay one stored change through applyPolicyChange; the flag picks the state
 * before or after it.
 */
#include "PolicyStep.h"

#include "SheetSideState.h"

PolicyStep::PolicyStep(const QString& name, PolicyChange change, SheetDocument& document,
                       SheetView& view)
    : SheetStep(name, document, view), m_change(std::move(change))
{
}

std::unique_ptr<SheetStep> PolicyStep::renewed()
{
    // The change is moved out, so this step must not be undone or redone afterwards.
    auto step = std::make_unique<PolicyStep>(text(), std::move(m_change), document(), view());
    handJoinedCellsTo(*step);
    return step;
}

void PolicyStep::undoChange()
{
    applyPolicyChange(m_change, false, document());
}

void PolicyStep::redoChange()
{
    applyPolicyChange(m_change, true, document());
}

qsizetype PolicyStep::contentMemory(const SheetStep*) const
{
    // The previous step is ignored: nothing here is counted as shared with it.
    return SheetSideState::policyMemory(m_change.policyBefore) +
           SheetSideState::policyMemory(m_change.policyAfter) +
           qsizetype(m_change.blankedAssignments.capacity() * sizeof(int));
}
