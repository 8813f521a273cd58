#pragma once

#include "AppSettings.h"

#include <QString>

#include <array>

struct CommandContext;

using RecentFileList = std::array<QString, AppSettings::recentFileCount>;

// The file a recent-file entry names: a bare file name (entry 1 is cut to
// one at start-up) is a file of `gradesFolder`, anything else is used as it
// stands.
QString recentFilePath(const QString& text, const QString& gradesFolder);

// Puts `path` at the top of the list, the other entries keeping their order
// below it and the last one dropping out when the list is full. Entries are
// compared as the files they name (a bare name in `gradesFolder`, a path
// spelled another way, a link and its file are one file), so a file is
// listed once: its old entries go, and one that named it by its bare name
// keeps that name at the top.
void addRecentFile(RecentFileList& recentFiles, const QString& path, const QString& gradesFolder);

// Start-up cuts entry 1 down to its bare file name when the file lies in
// `gradesFolder` (where a bare name is looked for); a file elsewhere keeps
// its whole path, and so do the other entries.
void cutFirstRecentFile(RecentFileList& recentFiles, const QString& gradesFolder);

// Adds the document's current file to the list, shows the list in the File
// menu and rewrites LS.qly. A list that cannot be written is reported; the
// list in the menu is still the new one.
void rememberCurrentFile(CommandContext& context);
