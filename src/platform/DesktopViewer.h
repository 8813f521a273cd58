#pragma once

#include <QString>

// Opens the file at `path` in the desktop's own viewer for `mimeType`
// (through xdg-open) and does not wait for it. False when the desktop has
// no viewer for it: xdg-open is not installed, or no program is set for the
// type, where xdg-open would start nothing and say so to no one.
bool openInDesktopViewer(const QString& path, const QString& mimeType);
