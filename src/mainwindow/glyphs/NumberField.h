#pragma once

#include <array>

// How a whole number fills a row of digit cells: its decimal digits from the
// left, most significant first. A value at or above the field's capacity
// (10 to the power of the cell count) is shown as if every digit were 0, and
// so is a negative value. Leading zeros turn into blank cells, left to right,
// until a digit other than 0 has been met or `blankable` cells are blank.
//
// The result holds one entry per cell (entries from `cells` on are unused):
// the digit 0..9, or blankCell.
struct NumberField
{
    static constexpr int blankCell = -1;
    static constexpr int maxCells = 4;

    static std::array<int, maxCells> cells(int value, int cells, int blankable);
};
