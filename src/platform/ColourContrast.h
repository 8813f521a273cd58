#pragma once

#include <QColor>

// The contrast of two colours as the Web Content Accessibility Guidelines
// measure it: (L1 + 0.05) / (L2 + 0.05) of their relative luminances, the
// lighter one's first; from 1 (the same) to 21 (black on white). Text needs
// 4.5 or more.
double contrastRatio(const QColor& a, const QColor& b);

// A colour for secondary text, such as a caption under a figure: `text`
// moved towards `background` as far as keeps the contrast at `minimum` or
// more, so it looks lighter than the text beside it in any palette; `text`
// itself when even that would not keep it.
QColor mutedTextColour(const QColor& text, const QColor& background, double minimum = 4.5);
