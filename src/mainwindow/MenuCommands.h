#pragma once

#include <QString>

#include <map>

class FrmQLY;
struct CommandContext;

// A command of the menus works on the context the window hands it.
using MenuCommand = void (*)(CommandContext& context);
// A command that acts on the window itself (reloading it, closing it).
using WindowCommand = void (*)(FrmQLY& window);
// A recent-file entry's command, with the entry's index 1..9.
using RecentFileCommand = void (*)(CommandContext& context, int index);

// Which command each menu entry runs, by the entry's name. An entry found in
// neither table does nothing.
const std::map<QString, MenuCommand>& menuCommands();
const std::map<QString, WindowCommand>& windowCommands();
// What the recent-file entries mnuPFile1..9 run; null while there is none.
RecentFileCommand recentFileCommand();
