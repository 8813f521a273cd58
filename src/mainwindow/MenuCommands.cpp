#include "MenuCommands.h"

#include "AssignmentCommands.h"
#include "CommandContext.h"
#include "FrmQLY.h"
#include "PasswordEditWindow.h"
#include "ScoreInputCommands.h"
#include "SheetSettingsCommands.h"
#include "StudentCommands.h"

// The one place where menu entries meet their commands: add a line to the
// matching table below. Entries not listed do nothing.

const std::map<QString, MenuCommand>& menuCommands()
{
    static const std::map<QString, MenuCommand> commands = {
        {QStringLiteral("mnuAddA"), &addAssignment},
        {QStringLiteral("mnuEditA"), &editAssignment},
        {QStringLiteral("mnuRemoveA"), &removeAssignment},
        {QStringLiteral("mnuAddS"), &addStudent},
        {QStringLiteral("mnuEditS"), &editStudent},
        {QStringLiteral("mnuRemoveS"), &removeStudent},
        {QStringLiteral("mnuEditGradesheetTitle"), &editSheetTitle},
        {QStringLiteral("mnuEditSchoolName"), &editSchoolName},
        {QStringLiteral("mnuEditTN"), &editTeacherName},
        {QStringLiteral("mnuGradingScale"), &editGradingScale},
        {QStringLiteral("mnuFont"), &changeDefaultFont},
        {QStringLiteral("mnuInputA"), &inputAssignmentScores},
        {QStringLiteral("mnuInputS"), &inputStudentScores},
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
