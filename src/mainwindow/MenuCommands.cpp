#include "MenuCommands.h"

#include "CommandContext.h"
#include "FrmQLY.h"
#include "PasswordEditWindow.h"

// The one place where menu entries meet their commands: add a line to the
// matching table below. Entries not listed do nothing.

const std::map<QString, MenuCommand>& menuCommands()
{
    static const std::map<QString, MenuCommand> commands = {
        // {QStringLiteral("mnuAddA"), &addAssignment},
    };
    return commands;
}

const std::map<QString, WindowCommand>& windowCommands()
{
    static const std::map<QString, WindowCommand> commands = {
        // {QStringLiteral("mnuExit"), &exitProgram},
        {QStringLiteral("mnuEditPassword"),
         [](FrmQLY& window) { PasswordEditWindow::editPassword(&window, window.dialogs()); }},
    };
    return commands;
}

RecentFileCommand recentFileCommand()
{
    return nullptr; // e.g. &openRecentFile
}
