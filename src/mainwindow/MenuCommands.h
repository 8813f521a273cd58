#pragma once

#include "CommandContext.h"

class MainWindow;

// What a menu entry runs: a command on the window whose menu it is.
using MenuCommand = void (*)(MainWindow& window);

// The window hands a context command its sheet, settings and dialogs.
CommandContext commandContextOf(MainWindow& window);

template <auto command> void withContext(MainWindow& window)
{
    CommandContext context = commandContextOf(window);
    command(context);
}

// The commands that need more of the window than a context: New reloads it,
// Exit closes it, Print and Edit Password keep state for the whole run.
void newSheetCommand(MainWindow& window);
void openSheetCommand(MainWindow& window);
void exitCommand(MainWindow& window);
void printMenuCommand(MainWindow& window);
void editPasswordCommand(MainWindow& window);
void howToUseCommand(MainWindow& window);
void statisticsCommand(MainWindow& window);
// A recent-file entry's command, with the entry's index 1..9.
void openRecentFileCommand(MainWindow& window, int index);

// The name of the undo step that the command of a menu entry makes ("Add
// Student"), or the empty text for an entry whose command is not recorded:
// those that never change the sheet, and Open, which starts a new history.
// A new command that changes the sheet needs its line here.
QString undoStepName(const QString& entryName);
