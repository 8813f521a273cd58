#pragma once

class QAccessibleInterface;
class ScoreGrid;

// The score grid as assistive technology sees it: a table (Qt's table
// interface) with one cell interface per cell of GridTable, each with its
// row and column header. Cells are made when asked for and kept until the
// table changes shape. The cursor's cell has the focus while the grid has;
// a cell takes the focus (the cursor moves there and the grid scrolls to
// it) or opens for typing when assistive technology asks it to.
namespace GridAccessible {

// The table interface of a grid, for the accessibility factory.
QAccessibleInterface* create(ScoreGrid* grid);

// The cursor moved to another cell, or the grid took the focus: its cell
// is announced as focused.
void announceCursor(ScoreGrid& grid);
// The sheet or its figures changed: a model change of the table (a reset
// when it changed shape), and a name change for every cell and header the
// assistive technology holds whose text changed. Nothing while no
// assistive technology listens.
void announceSheetChange(ScoreGrid& grid);

} // namespace GridAccessible
