#pragma once

#include "SheetView.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// A sheet view that records what the commands asked of it. `calls` lists
// every call in order by name ("refreshSheet", "setStudentScrollMaximum 3",
// ...), so a test can check both the calls and their order.
class RecordingSheetView : public SheetView
{
public:
    void refreshSheet() override;
    void setStudentScrollMaximum(int maximum) override;
    void setAssignmentScrollMaximum(int maximum) override;
    void hideEntryField() override;
    void setCaption(const QString& caption) override;
    void
    showRecentFiles(const std::array<QString, AppSettings::recentFileCount>& recentFiles) override;
    void resetHeadingToggles() override;

    int refreshCount() const { return m_refreshCount; }
    int hideEntryFieldCount() const { return m_hideEntryFieldCount; }
    int resetHeadingTogglesCount() const { return m_resetHeadingTogglesCount; }
    // The last value set, if any was.
    std::optional<int> studentScrollMaximum() const { return m_studentScrollMaximum; }
    std::optional<int> assignmentScrollMaximum() const { return m_assignmentScrollMaximum; }
    std::optional<QString> caption() const { return m_caption; }
    const std::optional<std::array<QString, AppSettings::recentFileCount>>& recentFiles() const
    {
        return m_recentFiles;
    }
    const QStringList& calls() const { return m_calls; }

private:
    QStringList m_calls;
    int m_refreshCount = 0;
    int m_hideEntryFieldCount = 0;
    int m_resetHeadingTogglesCount = 0;
    std::optional<int> m_studentScrollMaximum;
    std::optional<int> m_assignmentScrollMaximum;
    std::optional<QString> m_caption;
    std::optional<std::array<QString, AppSettings::recentFileCount>> m_recentFiles;
};
