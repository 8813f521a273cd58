#pragma once

#include "GradeSheet.h"

#include <QUndoCommand>

#include <memory>
#include <optional>
#include <vector>

class SheetView;
struct SheetDocument;

// One cell as a step changed it.
struct CellChange
{
    GradeSheet::CellPosition cell;
    ScoreCell before;
    ScoreCell after;
};

// One step of the sheet's undo history (SheetHistory): a change of the open
// sheet, holding what it takes to take the change back and make it again,
// and nothing more. Each kind of change is a class of its own, in a file of
// its own: ScoreEntryStep (a typed score) and ClearedScoreStep (a score
// cleared with Delete), both CellSteps holding the cell they changed, and
// WholeSheetStep (a command that may change anything: the whole sheet
// before and after).
//
// A new kind of step (say, a change of a side file of the sheet) derives from
// SheetStep and
//   - holds what its change needs, taken when the change is made;
//   - implements undoChange() and redoChange(), which put the sheet (or
//     whatever the step is about) back as it was before or after the change.
//     The change has been made when the step is pushed, so the first redo
//     that QUndoStack asks for on the push does nothing; that is handled
//     here;
//   - implements contentMemory(), what it holds, for the history's bound;
//   - implements renewed(): a step of its kind taking over its content (the
//     history lets the oldest steps go by pushing the steps it keeps anew,
//     since a QUndoStack lets steps go only by count);
// and is pushed with SheetHistory::push() where the change is made, after
// it is made. No other step and nothing of the history changes for it.
//
// Every step takes in the cells of a score entry that joins it (a cell
// opened and left as it was, which the commit turns into typed text): undo
// then takes back those cells and the step's own change together.
class SheetStep : public QUndoCommand
{
public:
    // The memory every step takes besides its content: the command object
    // and its name, rounded up.
    static constexpr qsizetype stepOverhead = 256;

    // What the step holds, for the history's bound. `previous` is the step
    // below it in the history, if any, with which it may share what it
    // holds.
    qsizetype memoryUsed(const SheetStep* previous) const;

    // The cell a step brings along when it joins the step before it; none
    // for a step that stands on its own.
    virtual std::optional<CellChange> joiningCell() const { return std::nullopt; }

    virtual std::unique_ptr<SheetStep> renewed() = 0;

    int id() const final { return 1; }
    bool mergeWith(const QUndoCommand* other) final;
    void undo() final;
    void redo() final;

protected:
    SheetStep(const QString& name, SheetDocument& document, SheetView& view);

    virtual void undoChange() = 0;
    virtual void redoChange() = 0;
    virtual qsizetype contentMemory(const SheetStep* previous) const = 0;

    // For renewed(): the new step takes over this step's joined cells too.
    void handJoinedCellsTo(SheetStep& step);

    SheetDocument& document() const { return m_document; }
    SheetView& view() const { return m_view; }

    // What a cell holds beside itself (a text's characters), for
    // contentMemory().
    static qsizetype cellMemory(const ScoreCell& cell);

private:
    // Marks the sheet changed, sets both scroll maxima as Open does and
    // redraws the sheet, as every command that changes it ends.
    void showChange();

    SheetDocument& m_document;
    SheetView& m_view;
    std::vector<CellChange> m_joinedCells;
    bool m_pushed = false;
};
