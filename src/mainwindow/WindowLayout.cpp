/*
 * Starts from the normal layout's defaults and zeroes both extras for the compact screen.
 */
#include "WindowLayout.h"

WindowLayout WindowLayout::forScreen(const QSize& screenPixels)
{
    WindowLayout layout;
    if (screenPixels == QSize(640, 480)) {
        layout.compact = true;
        layout.extraColumns = 0;
        layout.extraWidth = 0;
    }
    return layout;
}
