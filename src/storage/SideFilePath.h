#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

// A sheet's side files live beside it and go by its name: the sheet's path
// with its ".qly" ending (in any letter case) replaced by the side file's
// ending, or with that ending added when the name has no ".qly" ending
// ("Grades/Math.qly" and ".policy.json" give "Grades/Math.policy.json").
// Every side file (the grading policy, the roster) is named by this rule.
QString sideFilePath(const QString& sheetPath, QStringView ending);
// The same for a path in the file system's own bytes, which need not be
// valid text (a sheet that Backup All Files finds in its folder).
QByteArray sideFilePath(const QByteArray& nativeSheetPath, QStringView ending);

// The endings of the side files a sheet may have.
inline constexpr QStringView policyFileEnding = u".policy.json";
inline constexpr QStringView rosterFileEnding = u".roster.json";
inline constexpr std::array<QStringView, 2> sideFileEndings = {policyFileEnding, rosterFileEnding};

// The paths of every side file the sheet at `sheetPath` may have, in the
// order of sideFileEndings.
QStringList sideFilePaths(const QString& sheetPath);
