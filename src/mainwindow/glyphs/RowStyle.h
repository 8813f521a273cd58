#pragma once

// Grid rows alternate between two looks. Rows are numbered by their place on
// screen: row 0 holds the assignment numbers, rows 1..20 the students. Odd
// rows are shaded, even rows plain; the first bottom row counts as odd.
enum class RowStyle { Plain, Shaded };

constexpr RowStyle rowStyle(int row)
{
    return row % 2 != 0 ? RowStyle::Shaded : RowStyle::Plain;
}
