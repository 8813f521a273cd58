/*
 * Lays out the menu bar as one flat, ordered list and finds the entries in such a list that could
 * not run. Nesting follows from order: an entry of level 2 belongs to the nearest entry of level 1
 * above it, so moving a line past a menu's line puts it in another menu. Commands that take the
 * window stand in the table as they are; those that take a CommandContext go through withContext,
 * whose instances have the window signature that MenuCommand asks for. entriesWithoutCommand takes
 * its table as a parameter, so it checks the list it is given and not just this one.
 */
#include "MenuTable.h"

#include "AssignmentCommands.h"
#include "BackupCommands.h"
#include "CopyStudents.h"
#include "ExportGrades.h"
#include "FillGradebook.h"
#include "HelpCommands.h"
#include "ImportGrades.h"
#include "MenuCommands.h"
#include "SaveSheet.h"
#include "ScoreInputCommands.h"
#include "SheetSettingsCommands.h"
#include "StudentCommands.h"

// The table is built on the first call and lives until the program ends, so references to its
// entries stay good and repeated calls cost nothing. Building it on demand also makes it complete
// for a caller that runs while other files' globals are still being set up.
const std::vector<MenuEntry>& menuTable()
{
    // Values go by position into level, name, caption, shortcut and command, so the order of
    // MenuEntry's members matters here. Menus and separators leave the command out and get its
    // default, nullptr; {} as a shortcut means none. Name and caption are also what undoStepName
    // receives, so a changed caption can change the text of an undo step. A new entry needs a
    // shortcut no other line has: Qt runs neither of two active shortcuts with the same keys.
    static const std::vector<MenuEntry> table = {
        {1, QStringLiteral("mnuFile"), QStringLiteral("&File"), {}},
        {2, QStringLiteral("mnuNew"), QStringLiteral("New"), {}, &newSheetCommand},
        {2, QStringLiteral("mnuOpen"), QStringLiteral("Open"), QStringLiteral("Ctrl+O"),
         &openSheetCommand},
        {2, QStringLiteral("mnuSave"), QStringLiteral("Save"), QStringLiteral("Ctrl+S"),
         &withContext<&saveSheet>},
        {2, QStringLiteral("mnuSaveAs"), QStringLiteral("Save As"), QStringLiteral("Ctrl+T"),
         &withContext<&saveSheetAs>},
        {2, QStringLiteral("Seperater1"), QStringLiteral("-"), {}},
        {2, QStringLiteral("mnuPrint"), QStringLiteral("Print"), QStringLiteral("Ctrl+P"),
         &printMenuCommand},
        {2, QStringLiteral("Seperater2"), QStringLiteral("-"), {}},
        {2, QStringLiteral("mnuExit"), QStringLiteral("E&xit"), QStringLiteral("Ctrl+X"),
         &exitCommand},
        {2, QStringLiteral("thesep1"), QStringLiteral("-"), {}},
        // The nine recent-file entries mnuPFile1..mnuPFile9 follow here.
        {1, QStringLiteral("mnuOptions"), QStringLiteral("&Options"), {}},
        {2, QStringLiteral("mnuAddA"), QStringLiteral("Add Assignment"), QStringLiteral("Ctrl+A"),
         &withContext<&addAssignment>},
        {2, QStringLiteral("mnuEditA"), QStringLiteral("Edit Assignment"), QStringLiteral("Ctrl+E"),
         &withContext<&editAssignment>},
        {2, QStringLiteral("mnuRemoveA"), QStringLiteral("Remove Assignment"),
         QStringLiteral("Ctrl+R"), &withContext<&removeAssignment>},
        {2, QStringLiteral("barsepa"), QStringLiteral("-"), {}},
        {2, QStringLiteral("mnuAddS"), QStringLiteral("Add Student"), QStringLiteral("F1"),
         &withContext<&addStudent>},
        {2, QStringLiteral("mnuEditS"), QStringLiteral("Edit Student"), QStringLiteral("F2"),
         &withContext<&editStudent>},
        {2, QStringLiteral("mnuRemoveS"), QStringLiteral("Remove Student"), QStringLiteral("F3"),
         &withContext<&removeStudent>},
        {2, QStringLiteral("Seperater4"), QStringLiteral("-"), {}},
        {2,
         QStringLiteral("mnuEditGradesheetTitle"),
         QStringLiteral("Edit Grade Sheet Title"),
         {},
         &withContext<&editSheetTitle>},
        {2, QStringLiteral("Seperater6"), QStringLiteral("-"), {}},
        {2,
         QStringLiteral("mnuEditPassword"),
         QStringLiteral("Edit Password"),
         {},
         &editPasswordCommand},
        {2,
         QStringLiteral("mnuEditSchoolName"),
         QStringLiteral("Edit School Name"),
         {},
         &withContext<&editSchoolName>},
        {2,
         QStringLiteral("mnuEditTN"),
         QStringLiteral("Edit Teacher Name"),
         {},
         &withContext<&editTeacherName>},
        {2,
         QStringLiteral("mnuGradingScale"),
         QStringLiteral("Edit Grading Scale"),
         {},
         &withContext<&editGradingScale>},
        {2, QStringLiteral("Seperater5"), QStringLiteral("-"), {}},
        {2,
         QStringLiteral("mnuFont"),
         QStringLiteral("Change Default Font"),
         {},
         &withContext<&changeDefaultFont>},
        {2, QStringLiteral("Seperator7"), QStringLiteral("-"), {}},
        {2,
         QStringLiteral("mnuCopy"),
         QStringLiteral("Copy Students To This File"),
         {},
         &withContext<&copyStudents>},
        {2, QStringLiteral("Seperator8"), QStringLiteral("-"), {}},
        {2,
         QStringLiteral("mnuBackup"),
         QStringLiteral("Backup All Files"),
         {},
         &withContext<&backupAllFiles>},
        {2,
         QStringLiteral("mnuBackup1"),
         QStringLiteral("Backup This File"),
         {},
         &withContext<&backupThisFile>},
        {1, QStringLiteral("mnuInput"), QStringLiteral("&Input Scores"), {}},
        {2, QStringLiteral("mnuInputA"), QStringLiteral("Input Scores for Assignment"),
         QStringLiteral("Ctrl+I"), &withContext<&inputAssignmentScores>},
        {2, QStringLiteral("mnuInputS"), QStringLiteral("Input Scores for Student"),
         QStringLiteral("Ctrl+J"), &withContext<&inputStudentScores>},
        {1, QStringLiteral("mnuTools"), QStringLiteral("&Tools"), {}},
        {2,
         QStringLiteral("mnuImport"),
         QStringLiteral("Import Students or Grades..."),
         {},
         &withContext<&importGrades>},
        {2,
         QStringLiteral("mnuExport"),
         QStringLiteral("Export Grades..."),
         {},
         &withContext<&exportGrades>},
        {2,
         QStringLiteral("mnuFill"),
         QStringLiteral("Fill In a Gradebook File..."),
         {},
         &withContext<&fillGradebook>},
        {2, QStringLiteral("mnuToolsSeparator1"), QStringLiteral("-"), {}},
        {2,
         QStringLiteral("mnuStatistics"),
         QStringLiteral("Class Statistics..."),
         {},
         &statisticsCommand},
        {2,
         QStringLiteral("mnuPolicy"),
         QStringLiteral("Grading Policy..."),
         {},
         &gradingPolicyCommand},
        {1, QStringLiteral("mnuHelp"), QStringLiteral("&Help"), {}},
        {2, QStringLiteral("mnuAbout"), QStringLiteral("About..."), {}, &withContext<&about>},
        {2, QStringLiteral("mnuHowToUse"), QStringLiteral("How To Use"), QStringLiteral("Ctrl+H"),
         &howToUseCommand},
    };
    return table;
}

// Returns the names in table order, and an empty list when nothing is missing. An entry {2,
// "mnuX", "Do It", {}} is reported as "mnuX"; the same line with the caption "-" or with level 1
// is passed over.
std::vector<QString> entriesWithoutCommand(const std::vector<MenuEntry>& table)
{
    std::vector<QString> missing;
    // needsCommand is asked first because a null command is normal for menus and separators. It
    // looks for level 2 exactly, so an entry with another level would not be reported either.
    for (const MenuEntry& entry : table)
        if (entry.needsCommand() && !entry.command)
            missing.push_back(entry.name);
    return missing;
}
