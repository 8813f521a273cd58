#pragma once

#include <QString>

// A text of a file named in a reason: in quotation marks, and cut when it is
// long, so that the reason stays readable ("“Quiz 1”").
QString namedInReason(const QString& text);
