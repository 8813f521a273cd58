#pragma once

#include <QString>

#include <vector>

// The main window's menu bar as data, in order: each entry's level (1 for a
// menu of the bar, 2 for an entry in it), its name, its caption ("&" marks
// the access key, "-" a separator line) and its shortcut in portable text.
struct MenuEntry
{
    int level;
    QString name;
    QString caption;
    QString shortcut;
};

const std::vector<MenuEntry>& menuTable();

// The indexed group of recent-file entries that ends the File menu.
inline const QString recentFileEntryName = QStringLiteral("mnuPFile");
constexpr int recentFileEntryCount = 9;
