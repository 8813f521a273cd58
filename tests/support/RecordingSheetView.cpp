/*
 * Keeps a trace of what was asked of the sheet view and draws nothing. Each override updates its
 * own counter or last value, then appends one entry to the shared call list, so the list keeps the
 * order across different methods.
 */
#include "RecordingSheetView.h"

void RecordingSheetView::refreshSheet()
{
    ++m_refreshCount;
    m_calls << QStringLiteral("refreshSheet");
}

void RecordingSheetView::setStudentScrollMaximum(int maximum)
{
    m_studentScrollMaximum = maximum;
    m_calls << QStringLiteral("setStudentScrollMaximum %1").arg(maximum);
}

void RecordingSheetView::setAssignmentScrollMaximum(int maximum)
{
    m_assignmentScrollMaximum = maximum;
    m_calls << QStringLiteral("setAssignmentScrollMaximum %1").arg(maximum);
}

void RecordingSheetView::hideEntryField()
{
    ++m_hideEntryFieldCount;
    m_calls << QStringLiteral("hideEntryField");
}

void RecordingSheetView::setCaption(const QString& caption)
{
    m_caption = caption;
    m_calls << QStringLiteral("setCaption %1").arg(caption);
}

void RecordingSheetView::showRecentFiles(
    const std::array<QString, AppSettings::recentFileCount>& recentFiles)
{
    m_recentFiles = recentFiles;
    // The entry holds the name alone; the file names can be checked through recentFiles().
    m_calls << QStringLiteral("showRecentFiles");
}

void RecordingSheetView::resetHeadingToggles()
{
    ++m_resetHeadingTogglesCount;
    m_calls << QStringLiteral("resetHeadingToggles");
}
