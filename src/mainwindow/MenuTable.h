#pragma once

#include "MenuCommands.h"
#include "RecentFiles.h"

#include <QString>

#include <vector>

// The main window's menu bar as data, in order: each entry's level (1 for a
// menu of the bar, 2 for an entry in it), its name, its caption ("&" marks
// the access key, "-" a separator line), its shortcut in portable text and
// the command it runs. Every entry of level 2 that is not a separator has a
// command; the window refuses to build menus from an entry without one.
struct MenuEntry
{
    int level;
    QString name;
    QString caption;
    QString shortcut;
    MenuCommand command = nullptr;

    bool isSeparator() const { return caption == QLatin1String("-"); }
    bool needsCommand() const { return level == 2 && !isSeparator(); }
};

const std::vector<MenuEntry>& menuTable();

// The entries of level 2 that are neither separators nor have a command.
std::vector<QString> entriesWithoutCommand(const std::vector<MenuEntry>& table);

// The indexed group of recent-file entries that ends the File menu.
inline const QString recentFileEntryName = QStringLiteral("mnuPFile");
constexpr int recentFileEntryCount = AppSettings::recentFileCount;
