#pragma once

#include <QIcon>

// The main window's 32 x 32, 256-colour icon: a grade sheet with a red tick.
QIcon windowIcon();
