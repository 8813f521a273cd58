#pragma once

#include "AppSettings.h"

#include <QString>

#include <array>

struct CommandContext;

using RecentFileList = std::array<QString, AppSettings::recentFileCount>;

// Puts `path` at the top of the list: the entries from its old place on move
// up one, every entry then moves down one, the last one dropping out, and
// entry 1 takes the path. The comparison is exact, letter case included.
void addRecentFile(RecentFileList& recentFiles, const QString& path);

// Start-up cuts entry 1 down to its bare file name when the file lies in
// `gradesFolder` (where a bare name is looked for); a file elsewhere keeps
// its whole path, and so do the other entries.
void cutFirstRecentFile(RecentFileList& recentFiles, const QString& gradesFolder);

// Adds the document's current file to the list, shows the list in the File
// menu and rewrites LS.qly. A list that cannot be written is reported; the
// list in the menu is still the new one.
void rememberCurrentFile(CommandContext& context);
