#pragma once

#include "AppFolders.h"
#include "AppSettings.h"
#include "DialogService.h"
#include "RunState.h"
#include "SheetDocument.h"
#include "SheetFigures.h"
#include "SheetFiles.h"
#include "SheetView.h"

#include <QString>

class SheetRecovery;

// Everything a command of the menus works on. The main window owns the
// parts and hands a context to each command it runs.
struct CommandContext
{
    SheetDocument& document;
    SheetFigures& figures; // the figures of the last refresh
    AppSettings& settings; // school, teacher, scale, recent files
    PrintFont& printFont;  // the font the reports print in
    PrintFont& dialogFont; // the font dialog's current font
    DialogService& dialogs;
    SheetView& view;
    TeacherFolders folders;  // where the settings files, the sheets and the reports live
    RunState& run;           // what the program keeps for the whole run
    SheetFiles& files;       // the lock and the stamps of the open sheet's files
    SheetRecovery& recovery; // the recovery file of the sheet's unsaved changes
};
