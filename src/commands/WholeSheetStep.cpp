/*
 * Swaps the whole sheet for one of two stored snapshots, together with the side state that belongs
 * to it. The memory count leaves out what the step below already holds, so that shared data is not
 * added twice.
 */
#include "WholeSheetStep.h"

#include "SheetDocument.h"

WholeSheetStep::WholeSheetStep(const QString& name, SheetSnapshot before, SheetSnapshot after,
                               SideState sideBefore, SideState sideAfter, SheetDocument& document,
                               SheetView& view)
    : SheetStep(name, document, view), m_before(std::move(before)), m_after(std::move(after)),
      m_sideBefore(std::move(sideBefore)), m_sideAfter(std::move(sideAfter))
{
}

std::unique_ptr<SheetStep> WholeSheetStep::renewed()
{
    // Moves the contents out, which leaves this step's side state pointers null. It must not be
    // undone, redone or measured afterwards; only the new step may be used.
    auto step = std::make_unique<WholeSheetStep>(text(), std::move(m_before), std::move(m_after),
                                                 std::move(m_sideBefore), std::move(m_sideAfter),
                                                 document(), view());
    handJoinedCellsTo(*step);
    return step;
}

void WholeSheetStep::undoChange()
{
    document().sheet = m_before.restore();
    m_sideBefore->putInto(document());
}

void WholeSheetStep::redoChange()
{
    document().sheet = m_after.restore();
    m_sideAfter->putInto(document());
}

qsizetype WholeSheetStep::contentMemory(const SheetStep* previous) const
{
    // Null when there is no step below or it is of another kind; then nothing counts as shared.
    const auto* below = dynamic_cast<const WholeSheetStep*>(previous);
    const bool shared = below && m_before.sharesBufferWith(below->m_after);
    qsizetype used = m_after.byteSize() + (shared ? 0 : m_before.byteSize());
    // A side state that the step below holds, or held both before and after
    // the change, counts once.
    const auto counts = [below](const SideState& side) {
        // Compares pointers, not contents: two equal states held separately both count.
        return !(below && side == below->m_sideAfter);
    };
    if (counts(m_sideAfter))
        used += m_sideAfter->memory();
    if (m_sideBefore != m_sideAfter && counts(m_sideBefore))
        used += m_sideBefore->memory();
    return used;
}
