#pragma once

#include "GradeSheet.h"
#include "PrintFont.h"
#include "SheetFigures.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

// What a report prints from: the sheet, the figures of its last
// recalculation, the school and teacher names, the print font, and the date
// and time (with the locale that writes them) that the report shows.
struct ReportInput
{
    const GradeSheet& sheet;
    const SheetFigures& figures;
    QString schoolName;
    QString teacherName;
    PrintFont printFont;
    QDateTime at;
    QLocale locale;
};
