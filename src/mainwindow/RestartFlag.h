#pragma once

// True only while New unloads the main window and loads it again: the
// unload then does not end the program. The window's load clears it.
inline bool restartFlag = false;
