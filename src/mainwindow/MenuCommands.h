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
// Opens the sheet file at `path` as Open would once a file is chosen (the
// sheet named on the command line); with no path, asks for one as Open does.
void openSheetFileCommand(MainWindow& window, const QString& path);
// Start-up: asks about the changes that windows ended without saving, but
// for those of `openedNext`, the sheet opened next, whose opening asks; a
// recovered sheet starts a new history.
void recoverUnsavedChangesCommand(MainWindow& window, const QString& openedNext);
void exitCommand(MainWindow& window);
void printMenuCommand(MainWindow& window);
void editPasswordCommand(MainWindow& window);
void howToUseCommand(MainWindow& window);
void statisticsCommand(MainWindow& window);
void gradingPolicyCommand(MainWindow& window);
// A recent-file entry's command, with the entry's index 1..9.
void openRecentFileCommand(MainWindow& window, int index);

// The name of the undo step that the command of a menu entry makes ("Add
// Student"), or the empty text for New and Open, which start a new history,
// and for Grading Policy, which records a step of its own kind.
// Every other command runs as a step too, named after its caption unless
// the table gives it a name, and is recorded whenever it changes the sheet;
// those that never do (Save, the settings, Print) add no step.
QString undoStepName(const QString& entryName, const QString& caption);
