#pragma once

#include "GridLayout.h"

#include <QSize>

#include <algorithm>

// The two arrangements of the main window. A screen of exactly 640 x 480
// pixels gets the compact layout (10 grid columns, a 5-line assignment
// list); every other screen the normal one (15 columns, 10 lines).
struct WindowLayout
{
    bool compact = false;
    int extraColumns = 5; // grid columns beyond ten
    int extraWidth = 150; // pixels added to the grid and the total columns' x

    static constexpr int twipsPerPixel = 15;

    static WindowLayout forScreen(const QSize& screenPixels);

    // Students shown in the grid, in both layouts.
    static constexpr int visibleRows = GridLayout::rowCount;

    GridLayout gridLayout() const { return {extraColumns, extraWidth}; }
    int visibleColumns() const { return gridLayout().visibleColumns(); }
    int listLines() const { return 5 + extraColumns; }

    // The highest first item of a scroll bar over `count` items shown
    // `shown` at a time: the one that shows the last item in the last place,
    // and 1 while every item fits (0 without items).
    static int lastFirstItem(int count, int shown)
    {
        return count == 0 ? 0 : std::max(1, count - shown + 1);
    }
    int gridWidth() const { return 438 + extraWidth; }

    // The client area under the menu bar as designed (compact), and the
    // window's size with its menu bar for the normal layout's outer size of
    // 11220 x 8415 twips less a 4-pixel frame and a 19-pixel caption.
    static QSize designedClientSize() { return {593, 434}; }
    static QSize normalWindowSize() { return {740, 534}; }

    int assignmentScrollWidth() const { return compact ? 438 : 588; }
    int listScrollHeight() const { return compact ? 91 : 161; }
    int listHeight() const { return compact ? 74 : 144; }

    // The window's top edge, in twips, before and after the settings are read.
    static constexpr int topEdgeTwips = -15;
    int lateTopEdgeTwips() const { return compact ? -300 : topEdgeTwips; }
};
