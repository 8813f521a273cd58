#pragma once

// Installs, once per run, the accessibility factory that gives the window's
// own controls their interfaces: the score grid as a table, the heading
// toggles as toggle buttons, the statistics window as a window and its
// charts as charts with their data. Qt's own controls keep Qt's interfaces.
void installAccessibleFactory();
