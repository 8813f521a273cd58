#pragma once

#include "MainWindow.h"

#include <QTemporaryDir>

class QScrollBar;

// A loaded window on a 1024 x 768 screen, its settings in a fresh folder,
// shown and active (typing needs the focus), drawn offscreen.
struct BenchWindow
{
    BenchWindow();

    QTemporaryDir folder;
    MainWindow window;
};

// The same window showing the benchmark sheet of the given size, scrolled to
// the middle of the students.
struct ShownSheet : BenchWindow
{
    ShownSheet(int students, int assignments);

    QScrollBar* bar = nullptr;
    int middle = 1;
};
