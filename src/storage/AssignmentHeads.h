#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How learning systems head a gradebook column of an assignment: its name,
// or its name wrapped in the system's own additions.

// The names the head may stand for, as comparison keys (trimmed,
// case-folded), the whole head first: then the head without a trailing
// " (" digits ")" (an id, as in "Quiz 1 (48213)"), without a trailing
// " Points Grade" and anything after it (as in "Quiz 1 Points Grade
// <Numeric MaxPoints:10>"; from the last such text to the first), and
// without a leading text up to the first ": " together with a trailing
// " (Real)" (as in "Quiz: Quiz 1 (Real)").
QStringList assignmentKeysOfHead(const QString& head);

// The point value a head gives, as in "<Numeric MaxPoints:10>": the text
// after "MaxPoints:", when the head has one.
std::optional<QString> pointsInHead(const QString& head);
