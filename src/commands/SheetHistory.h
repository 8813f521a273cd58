#pragma once

#include "SheetSnapshot.h"

#include <QString>
#include <QUndoStack>

#include <functional>

class SheetView;
struct SheetDocument;

// The undo history of the open sheet. Every change of the sheet runs through
// run() and becomes one step of a QUndoStack that holds the whole sheet
// before and after it, so undo puts back exactly the sheet that was (and the
// same saved bytes), whatever the command did.
//
// The history is bounded in memory: when its snapshots hold more than the
// limit, the oldest steps are dropped first. A step's "before" shares its
// buffer with the previous step's "after" when the two are equal, so a run
// of changes keeps one snapshot per step.
//
// Undo and redo mark the sheet as changed, set both scroll maxima as Open
// does and redraw the sheet, as every command that changes it ends.
class SheetHistory
{
public:
    static constexpr qsizetype defaultMemoryLimit = qsizetype(64) * 1024 * 1024;
    // Small sheets would fit tens of thousands of steps in the memory limit;
    // beyond this many the oldest go as well.
    static constexpr int maxSteps = 1000;

    SheetHistory(SheetDocument& document, SheetView& view,
                 qsizetype memoryLimit = defaultMemoryLimit);
    SheetHistory(const SheetHistory&) = delete;
    SheetHistory& operator=(const SheetHistory&) = delete;

    // Runs `change` as one step named `name` (the stack's text: the Edit menu
    // shows "Undo " + name). A change that leaves the sheet as it was adds no
    // step, so a command cancelled at its first question is not recorded. A
    // run inside another run belongs to the outer step. Returns true when a
    // step was added.
    //
    // Any command that changes the sheet becomes undoable through this, for
    // example an import: history.run(QStringLiteral("Import"), [&] { ... }).
    bool run(const QString& name, const std::function<void()>& change);
    // The same for a change the teacher did not make by itself, such as a
    // cell opened and left as it was, which the commit turns into typed text:
    // it joins the last step (undo then takes back both), and becomes a step
    // named `name` only when there is no step before it.
    bool runJoined(const QString& name, const std::function<void()>& change);

    // Both first commit the entry field (which may add a step of its own).
    void undo();
    void redo();
    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    // The names of the next undo and redo steps; empty when there is none.
    QString undoName() const { return m_stack.undoText(); }
    QString redoName() const { return m_stack.redoText(); }

    // Forgets every step: a new or opened sheet starts an empty history.
    void clear();

    // Whether the bounds have dropped old steps since the history was last
    // cleared: older changes can no longer be undone. `notify` is called
    // whenever that changes (steps are dropped, the history is cleared), so
    // that the window can say so.
    bool hasDroppedSteps() const { return m_droppedSteps; }
    void setDroppedStepsNotice(std::function<void()> notify)
    {
        m_droppedNotice = std::move(notify);
    }

    // The stack itself, for its change signals.
    QUndoStack& stack() { return m_stack; }
    int stepCount() const { return m_stack.count(); }
    // The memory the steps hold: every distinct snapshot buffer, plus a
    // fixed amount per step for the step itself.
    qsizetype memoryUsed() const;
    qsizetype memoryLimit() const { return m_memoryLimit; }

private:
    bool record(const QString& name, const std::function<void()>& change, bool joinsPrevious);
    void dropOldestSteps();
    void stepsDropped();

    SheetDocument& m_document;
    SheetView& m_view;
    qsizetype m_memoryLimit;
    QUndoStack m_stack;
    int m_depth = 0; // runs in progress
    bool m_droppedSteps = false;
    std::function<void()> m_droppedNotice;
};
