#pragma once

#include "GradeSheet.h"
#include "ScoreEntryStep.h"

#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>

class SheetStep;
class SheetView;
struct SheetDocument;

// The undo history of the open sheet: a QUndoStack of steps, each a
// SheetStep of the kind of change it records (see SheetStep.h for the kinds
// and for how a new kind is added). A typed or a cleared score holds the cell
// it changed; a command that may change anything holds the whole sheet
// before and after it. Undo puts back exactly the sheet that was (and the same saved bytes),
// redo the sheet that the change made.
//
// The history is bounded in memory: when its steps hold more than the limit,
// the oldest steps are dropped first; and it keeps at most maxSteps steps.
//
// Undo and redo mark the sheet as changed, set both scroll maxima as Open does
// and redraw the sheet, as every command that changes it ends.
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
    // shows "Undo " + name), holding the whole sheet before and after it, with
    // its grading policy and its roster. A change that leaves all of these as
    // they were adds no step, so a command cancelled at its first question is
    // not recorded. A run inside another
    // run belongs to the outer step. Returns true when a step was added.
    //
    // Any command that changes the sheet becomes undoable through this, for
    // example an import: history.run(QStringLiteral("Import"), [&] { ... }).
    bool run(const QString& name, const std::function<void()>& change);

    // Runs `commit`, which stores a typed score into `cell` and changes
    // nothing else of the sheet, as one "Score Entry" step holding that cell
    // alone. A commit that leaves the cell as it was adds no step, so a move
    // that commits nothing records nothing. With JoinsPrevious (a cell opened
    // and left as it was, which the commit turns into typed text) the step
    // joins the last step (undo then takes back both), and stands on its own
    // only when there is no step before it. Inside a run it belongs to the
    // outer step. Returns true when a step was added.
    bool runScoreEntry(GradeSheet::CellPosition cell, const std::function<void()>& commit,
                       ScoreEntryStep::Joining joining = ScoreEntryStep::Joining::OwnStep);

    // Runs `clear`, which empties `cell` as an emptied entry box stores it and
    // changes nothing else of the sheet, as one "Clear Score" step holding
    // that cell alone; the same rules as above, and it never joins a step.
    bool runClearScore(GradeSheet::CellPosition cell, const std::function<void()>& clear);

    // Adds a step whose change has just been made, as the two above do: the
    // way in for a kind of step of its own. A step pushed while run() runs a
    // change is dropped, since the outer step holds that change.
    bool push(std::unique_ptr<SheetStep> step);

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
    // The memory the steps hold (what each step holds, a snapshot shared by
    // two steps counted once, and a fixed amount per step).
    qsizetype memoryUsed() const;
    qsizetype memoryLimit() const { return m_memoryLimit; }

private:
    // Runs `change` of `cell` and pushes the step `makeStep` makes of it,
    // when the cell changed.
    bool runOnCell(GradeSheet::CellPosition cell, const std::function<void()>& change,
                   const std::function<std::unique_ptr<SheetStep>(CellChange)>& makeStep);
    const SheetStep& stepAt(int index) const;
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
