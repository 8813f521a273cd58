#pragma once

#include "AppSettings.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// The settings files of an application folder, by their file names.
namespace SettingsFiles {
inline const QString schoolName = QStringLiteral("SchoolName.qly");
inline const QString teacherName = QStringLiteral("TN.qly");
inline const QString gradingScale = QStringLiteral("GradingScale.qly");
inline const QString defaultPrintFont = QStringLiteral("DefaultPrintFont.qly");
inline const QString recentFiles = QStringLiteral("LS.qly");
} // namespace SettingsFiles

// Reads the five settings files of `folder` as start-up does: a missing or
// short file, or a value that cannot be read, keeps the value it had (empty
// text, 0); then the grading-scale defaults apply. Never fails, writes nothing.
AppSettings readSettings(const QString& folder);

// Each writer replaces its file atomically. On failure it returns false and
// *error says why (a text that does not fit its record, a character that
// the file's code page cannot hold, a disk that cannot be written); the old
// file is then untouched.
bool writeSchoolName(const QString& folder, const QString& schoolName, QString* error);
bool writeTeacherName(const QString& folder, const QString& teacherName, QString* error);
bool writeGradingScale(const QString& folder, const GradingScale& scale, QString* error);
bool writePrintFont(const QString& folder, const PrintFont& font, QString* error);
bool writeRecentFiles(const QString& folder,
                      const std::array<QString, AppSettings::recentFileCount>& recentFiles,
                      QString* error);

// The readers of readSettings, on a file's bytes (empty for a missing file).
// Each reads as far as the bytes go and never fails.
QString decodeTextSetting(QByteArrayView bytes);       // the school name, the teacher name
GradingScale decodeGradingScale(QByteArrayView bytes); // defaults applied
// Empty unless both the name and a usable size were read.
std::optional<PrintFont> decodePrintFont(QByteArrayView bytes);
std::array<QString, AppSettings::recentFileCount> decodeRecentFiles(QByteArrayView bytes);
