#include "SheetHistory.h"

#include "SheetDocument.h"
#include "SheetView.h"

#include <QUndoCommand>

#include <utility>
#include <vector>

namespace {

// What a step costs besides its snapshots: the command object, its name and
// the two buffer headers, rounded up.
constexpr qsizetype stepOverhead = 256;

// One change of the sheet: the whole sheet before and after it.
class SheetStep : public QUndoCommand
{
public:
    SheetStep(const QString& name, SheetSnapshot before, SheetSnapshot after,
              SheetDocument& document, SheetView& view, bool joinsPrevious = false)
        : QUndoCommand(name), m_before(std::move(before)), m_after(std::move(after)),
          m_document(document), m_view(view), m_joinsPrevious(joinsPrevious)
    {
    }

    // Every step may take in a joining step pushed right after it.
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const SheetStep*>(other);
        if (!next->m_joinsPrevious)
            return false;
        m_after = next->m_after;
        return true;
    }

    void undo() override { put(m_before); }
    void redo() override
    {
        // The first redo comes from the push: the change has just been made.
        if (m_pushed)
            put(m_after);
        m_pushed = true;
    }

    const SheetSnapshot& before() const { return m_before; }
    const SheetSnapshot& after() const { return m_after; }

private:
    void put(const SheetSnapshot& snapshot)
    {
        m_document.sheet = snapshot.restore();
        m_document.unsavedChanges = true;
        m_view.setAssignmentScrollMaximum(m_document.sheet.assignmentCount());
        m_view.setStudentScrollMaximum(m_document.sheet.studentCount());
        m_view.refreshSheet();
    }

    SheetSnapshot m_before;
    SheetSnapshot m_after;
    SheetDocument& m_document;
    SheetView& m_view;
    bool m_joinsPrevious;
    bool m_pushed = false;
};

const SheetStep& stepAt(const QUndoStack& stack, int index)
{
    return *static_cast<const SheetStep*>(stack.command(index));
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
    return record(name, change, false);
}

bool SheetHistory::runJoined(const QString& name, const std::function<void()>& change)
{
    return record(name, change, true);
}

bool SheetHistory::record(const QString& name, const std::function<void()>& change,
                          bool joinsPrevious)
{
    if (m_depth > 0) {
        change();
        return false;
    }
    SheetSnapshot before(m_document.sheet);
    ++m_depth;
    change();
    --m_depth;
    SheetSnapshot after(m_document.sheet);
    if (after == before)
        return false;

    // The sheet as the last step left it is this step's starting point: hold
    // that buffer once.
    const int index = m_stack.index();
    if (index > 0 && stepAt(m_stack, index - 1).after() == before)
        before = stepAt(m_stack, index - 1).after();

    // A full stack drops its oldest step as it takes the new one; a push
    // over steps that were all undone drops only what could be redone.
    const QUndoCommand* oldest = m_stack.count() > 0 ? m_stack.command(0) : nullptr;
    m_stack.push(new SheetStep(name, std::move(before), std::move(after), m_document, m_view,
                               joinsPrevious));
    const bool added = m_stack.index() > index; // not taken in by the step before
    if (oldest && index > 0 && m_stack.command(0) != oldest)
        stepsDropped();
    if (memoryUsed() > m_memoryLimit)
        dropOldestSteps();
    return added && m_stack.count() > 0;
}

qsizetype SheetHistory::memoryUsed() const
{
    qsizetype used = 0;
    for (int i = 0; i < m_stack.count(); ++i) {
        const SheetStep& step = stepAt(m_stack, i);
        used += stepOverhead + step.after().byteSize();
        if (i == 0 || !step.before().sharesBufferWith(stepAt(m_stack, i - 1).after()))
            used += step.before().byteSize();
    }
    return used;
}

// A QUndoStack drops old steps only by count, so the steps to keep are taken
// out and pushed again. This runs right after a push, when every step is
// below the stack's index and nothing can be redone.
void SheetHistory::dropOldestSteps()
{
    // The oldest step kept holds its "before" alone; each later one shares
    // it with the step before it when the two are the same buffer.
    const int count = m_stack.count();
    int first = count;
    qsizetype newer = 0; // what the steps after `first` hold
    while (first > 0) {
        const SheetStep& step = stepAt(m_stack, first - 1);
        const qsizetype own = stepOverhead + step.after().byteSize();
        if (newer + own + step.before().byteSize() > m_memoryLimit)
            break;
        --first;
        const bool shared =
            first > 0 && step.before().sharesBufferWith(stepAt(m_stack, first - 1).after());
        newer += own + (shared ? 0 : step.before().byteSize());
    }

    struct Kept
    {
        QString name;
        SheetSnapshot before;
        SheetSnapshot after;
    };
    std::vector<Kept> kept;
    for (int i = first; i < count; ++i) {
        const SheetStep& step = stepAt(m_stack, i);
        kept.push_back({step.text(), step.before(), step.after()});
    }
    m_stack.clear();
    for (Kept& step : kept)
        m_stack.push(new SheetStep(step.name, std::move(step.before), std::move(step.after),
                                   m_document, m_view));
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
