#pragma once

// The two arrangements of the glyph grid. The compact one (for a 640 x 480
// screen) shows ten assignment columns; the normal one shows five more and
// moves the four total columns 150 pixels to the right.
struct GridLayout
{
    static constexpr int rowCount = 20; // student rows below the row of numbers

    int extraColumns = 5; // assignment columns visible beyond ten
    int extraWidth = 150; // pixels added to the canvas width and to the x of the total columns

    static constexpr GridLayout normal() { return {5, 150}; }
    static constexpr GridLayout compact() { return {0, 0}; }

    constexpr bool isCompact() const { return extraWidth == 0; }
    constexpr int visibleColumns() const { return 10 + extraColumns; }
    constexpr int canvasWidth() const { return 438 + extraWidth; }
};
