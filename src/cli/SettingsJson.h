#pragma once

#include "AppSettings.h"

#include <QJsonObject>

// Settings JSON: schoolName, teacherName, thresholds (A to E), roundUp,
// printFontName and printFontSize (both null when no complete font is
// stored) and the nine recentFiles texts as stored.
QJsonObject settingsToJson(const AppSettings& settings);
