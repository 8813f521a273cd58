#pragma once

#include <QIcon>

// The main window's 32 x 32 icon: a small grade sheet with a red A.
QIcon windowIcon();
