#pragma once

#include <QString>

// The first `count` characters of `text`, counted as whole code points, so
// that a character outside the Basic Multilingual Plane (an emoji, stored as
// two UTF-16 units) is kept or dropped whole, never cut in half.
QString leftCodePoints(const QString& text, qsizetype count);
