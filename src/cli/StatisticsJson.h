#pragma once

#include "ClassStatistics.h"

#include <QJsonObject>

// Statistics JSON: the class's count, mean, median, standard deviation,
// least and greatest percentage (null without students), its letter counts
// and eleven-bin histogram; per assignment, in sheet order, its number, name
// and point value, the counted, excused, empty and zero cells, the same five
// figures over the values its average uses (null without a counted cell) and
// the mean percent (null also for a 0-point assignment); under a grading
// policy, per category its name, weight (null without weights), the number
// of students with points possible in it and the mean, median, least and
// greatest of their percentages there. Numbers unrounded.
QJsonObject statisticsToJson(const SheetStatistics& statistics);
