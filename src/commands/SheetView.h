#pragma once

#include "AppSettings.h"

#include <QString>

#include <array>

// What the commands ask of the window that shows the sheet. The main window
// implements it; tests use a recording double.
class SheetView
{
public:
    virtual ~SheetView() = default;

    // Redraws the whole sheet and recomputes every figure.
    virtual void refreshSheet() = 0;
    // Maxima of the student scroll bar (vsbS) and the assignment scroll bar (hsbA).
    virtual void setStudentScrollMaximum(int maximum) = 0;
    virtual void setAssignmentScrollMaximum(int maximum) = 0;
    // Hides the in-place entry field, committing what it holds.
    virtual void hideEntryField() = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void
    showRecentFiles(const std::array<QString, AppSettings::recentFileCount>& recentFiles) = 0;
    // Back to "#" and "Student Name" on light grey.
    virtual void resetHeadingToggles() = 0;
};
