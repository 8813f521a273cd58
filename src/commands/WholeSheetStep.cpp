#include "WholeSheetStep.h"

#include "SheetDocument.h"

WholeSheetStep::WholeSheetStep(const QString& name, SheetSnapshot before, SheetSnapshot after,
                               SheetDocument& document, SheetView& view)
    : SheetStep(name, document, view), m_before(std::move(before)), m_after(std::move(after))
{
}

std::unique_ptr<SheetStep> WholeSheetStep::renewed()
{
    auto step = std::make_unique<WholeSheetStep>(text(), std::move(m_before), std::move(m_after),
                                                 document(), view());
    handJoinedCellsTo(*step);
    return step;
}

void WholeSheetStep::undoChange()
{
    document().sheet = m_before.restore();
}

void WholeSheetStep::redoChange()
{
    document().sheet = m_after.restore();
}

qsizetype WholeSheetStep::contentMemory(const SheetStep* previous) const
{
    const auto* below = dynamic_cast<const WholeSheetStep*>(previous);
    const bool shared = below && m_before.sharesBufferWith(below->m_after);
    return m_after.byteSize() + (shared ? 0 : m_before.byteSize());
}
