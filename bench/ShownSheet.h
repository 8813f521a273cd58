#pragma once

#include "MainWindow.h"

#include <QTemporaryDir>

class QScrollBar;

// A loaded window on a 1024 x 768 screen showing the benchmark sheet of the
// given size, its settings in a fresh folder, scrolled to the middle of the
// students, drawn offscreen.
struct ShownSheet
{
    ShownSheet(int students, int assignments);

    QTemporaryDir folder;
    MainWindow window;
    QScrollBar* bar = nullptr;
    int middle = 1;
};
