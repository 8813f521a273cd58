#pragma once

#include "GradingScale.h"

#include <QString>

// The grading scale of a settings file, read as start-up reads it: a file
// that is missing or cannot be read holds nothing, and nothing read means the
// default scale. Only its six records (five thresholds, the round-up amount)
// are ever looked at.
GradingScale readGradingScaleFile(const QString& path);
