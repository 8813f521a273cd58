/*
 * Splits a number into decimal digits, then blanks leading zeros; the cell count must not exceed
 * maxCells.
 */
#include "NumberField.h"

std::array<int, NumberField::maxCells> NumberField::cells(int value, int cells, int blankable)
{
    int capacity = 1;
    for (int k = 0; k < cells; ++k)
        capacity *= 10;
    if (value < 0 || value >= capacity)
        value = 0;

    std::array<int, maxCells> result{};
    for (int k = cells - 1; k >= 0; --k) {
        result[k] = value % 10;
        value /= 10;
    }
    // In three cells, 0 becomes three blanks when blankable is 3, but two blanks and a 0 when it
    // is 2.
    for (int k = 0; k < blankable && k < cells && result[k] == 0; ++k)
        result[k] = blankCell;
    return result;
}
