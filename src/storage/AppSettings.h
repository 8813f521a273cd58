#pragma once

#include "GradingScale.h"
#include "PrintFont.h"

#include <QString>

#include <array>
#include <optional>

// What the five settings files of the application folder hold, as start-up
// reads them.
struct AppSettings
{
    static constexpr int recentFileCount = 9;

    QString schoolName;
    QString teacherName;
    GradingScale gradingScale; // defaults applied
    // The stored default print font; empty when the file holds no complete
    // font (start-up then writes the font dialog's font).
    std::optional<PrintFont> printFont;
    std::array<QString, recentFileCount> recentFiles; // entry 0 is the most recent
};
