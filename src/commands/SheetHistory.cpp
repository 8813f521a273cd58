#include "SheetHistory.h"

#include "ClearedScoreStep.h"
#include "SheetDocument.h"
#include "SheetSnapshot.h"
#include "SheetView.h"
#include "StepNames.h"
#include "WholeSheetStep.h"

#include <bit>
#include <utility>
#include <vector>

namespace {

// Equal down to the bits of a real number, as snapshots compare.
bool identical(const ScoreCell& a, const ScoreCell& b)
{
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case ScoreCell::Kind::Empty:
        return true;
    case ScoreCell::Kind::Whole:
        return a.wholeValue() == b.wholeValue();
    case ScoreCell::Kind::Real:
        return std::bit_cast<quint64>(a.realValue()) == std::bit_cast<quint64>(b.realValue());
    case ScoreCell::Kind::Text:
        return a.textValue() == b.textValue();
    }
    return false;
}

} // namespace

SheetHistory::SheetHistory(SheetDocument& document, SheetView& view, qsizetype memoryLimit)
    : m_document(document), m_view(view), m_memoryLimit(memoryLimit)
{
    m_stack.setUndoLimit(maxSteps);
}

void SheetHistory::undo()
{
    // A cell being typed is committed first, as its own step, so undo takes
    // that typing back.
    m_view.hideEntryField();
    m_stack.undo();
}

void SheetHistory::redo()
{
    m_view.hideEntryField();
    m_stack.redo();
}

bool SheetHistory::run(const QString& name, const std::function<void()>& change)
{
    if (m_depth > 0) {
        change();
        return false;
    }
    SheetSnapshot before(m_document.sheet);
    auto sideBefore = std::make_shared<const SheetSideState>(SheetSideState::of(m_document));
    ++m_depth;
    change();
    --m_depth;
    SheetSnapshot after(m_document.sheet);
    auto sideAfter = std::make_shared<const SheetSideState>(SheetSideState::of(m_document));
    const bool sideChanged = !(*sideAfter == *sideBefore);
    if (after == before && !sideChanged)
        return false;
    if (!sideChanged)
        sideAfter = sideBefore;

    // The sheet as the last step left it is this step's starting point: hold
    // that buffer (and those side files' state) once.
    const int index = m_stack.index();
    if (index > 0) {
        const auto* below = dynamic_cast<const WholeSheetStep*>(&stepAt(index - 1));
        if (below && below->after() == before)
            before = below->after();
        if (below && *below->sideAfter() == *sideBefore) {
            if (!sideChanged)
                sideAfter = below->sideAfter();
            sideBefore = below->sideAfter();
        }
    }
    return push(std::make_unique<WholeSheetStep>(name, std::move(before), std::move(after),
                                                 std::move(sideBefore), std::move(sideAfter),
                                                 m_document, m_view));
}

bool SheetHistory::runScoreEntry(GradeSheet::CellPosition cell, const std::function<void()>& commit,
                                 ScoreEntryStep::Joining joining)
{
    return runOnCell(cell, commit, [&](CellChange change) {
        return std::make_unique<ScoreEntryStep>(StepNames::scoreEntry, std::move(change), joining,
                                                m_document, m_view);
    });
}

bool SheetHistory::runClearScore(GradeSheet::CellPosition cell, const std::function<void()>& clear)
{
    return runOnCell(cell, clear, [&](CellChange change) {
        return std::make_unique<ClearedScoreStep>(StepNames::clearScore, std::move(change),
                                                  m_document, m_view);
    });
}

bool SheetHistory::runOnCell(GradeSheet::CellPosition cell, const std::function<void()>& change,
                             const std::function<std::unique_ptr<SheetStep>(CellChange)>& makeStep)
{
    const GradeSheet& sheet = m_document.sheet;
    const bool onSheet = cell.assignment >= 0 && cell.assignment < sheet.assignmentCount() &&
                         cell.student >= 0 && cell.student < sheet.studentCount();
    if (m_depth > 0 || !onSheet) {
        change();
        return false;
    }
    const ScoreCell before = sheet.score(cell.assignment, cell.student);
    ++m_depth;
    change();
    --m_depth;
    const ScoreCell& after = sheet.score(cell.assignment, cell.student);
    if (identical(after, before))
        return false;
    return push(makeStep(CellChange{cell, before, after}));
}

bool SheetHistory::push(std::unique_ptr<SheetStep> step)
{
    if (m_depth > 0)
        return false;
    // The step is on top unless the step before took it in. A full stack
    // drops its oldest step as it takes the new one; a push over steps that
    // were all undone drops only what could be redone.
    const int index = m_stack.index();
    const QUndoCommand* oldest = m_stack.count() > 0 ? m_stack.command(0) : nullptr;
    const SheetStep* pushed = step.get();
    m_stack.push(step.release());
    const bool added = m_stack.index() > 0 && m_stack.command(m_stack.index() - 1) == pushed;
    if (oldest && index > 0 && m_stack.command(0) != oldest)
        stepsDropped();
    if (memoryUsed() > m_memoryLimit)
        dropOldestSteps();
    return added && m_stack.count() > 0;
}

const SheetStep& SheetHistory::stepAt(int index) const
{
    return *static_cast<const SheetStep*>(m_stack.command(index));
}

qsizetype SheetHistory::memoryUsed() const
{
    qsizetype used = 0;
    const SheetStep* previous = nullptr;
    for (int i = 0; i < m_stack.count(); ++i) {
        const SheetStep& step = stepAt(i);
        used += step.memoryUsed(previous);
        previous = &step;
    }
    return used;
}

// A QUndoStack drops old steps only by count, so the steps to keep are taken
// out and pushed again. This runs right after a push, when every step is
// below the stack's index and nothing can be redone.
void SheetHistory::dropOldestSteps()
{
    // The newest steps that fit: the oldest step kept holds what it shares
    // with the step before it alone.
    const int count = m_stack.count();
    int first = count;
    qsizetype kept = 0; // what the steps from `first` on hold
    while (first > 0) {
        const SheetStep& step = stepAt(first - 1);
        qsizetype total = kept + step.memoryUsed(nullptr);
        if (first < count) {
            const SheetStep& oldest = stepAt(first);
            total += oldest.memoryUsed(&step) - oldest.memoryUsed(nullptr);
        }
        if (total > m_memoryLimit)
            break;
        kept = total;
        --first;
    }

    // The stack hands its steps out as const; each gives its content to its
    // renewed self just before the stack lets them all go.
    std::vector<std::unique_ptr<SheetStep>> steps;
    for (int i = first; i < count; ++i)
        steps.push_back(const_cast<SheetStep&>(stepAt(i)).renewed());
    m_stack.clear();
    for (std::unique_ptr<SheetStep>& step : steps)
        m_stack.push(step.release());
    if (first > 0)
        stepsDropped();
}

void SheetHistory::clear()
{
    m_stack.clear();
    if (std::exchange(m_droppedSteps, false) && m_droppedNotice)
        m_droppedNotice();
}

void SheetHistory::stepsDropped()
{
    m_droppedSteps = true;
    if (m_droppedNotice)
        m_droppedNotice();
}
