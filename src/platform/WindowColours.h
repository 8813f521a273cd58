#pragma once

#include <QColor>

// The colours of the program's windows: light grey for the windows and their
// controls, red for what holds the teacher's attention (the entry box, a
// heading in its second mode, the password windows), and black for the text
// on them, whatever colours the desktop's theme gives other windows.
namespace WindowColours {
inline const QColor lightGrey{192, 192, 192};
inline const QColor red{255, 0, 0};
inline const QColor text{0, 0, 0};
} // namespace WindowColours
