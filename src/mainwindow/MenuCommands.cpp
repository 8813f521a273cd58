#include "MenuCommands.h"

#include "AssignmentCommands.h"
#include "BackupCommands.h"
#include "CommandContext.h"
#include "CopyStudents.h"
#include "FrmQLY.h"
#include "HelpCommands.h"
#include "NewSheet.h"
#include "OpenSheet.h"
#include "PasswordEditWindow.h"
#include "PrintCommand.h"
#include "SaveSheet.h"
#include "ScoreInputCommands.h"
#include "SheetSettingsCommands.h"
#include "ShutDown.h"
#include "StudentCommands.h"

#include <QDesktopServices>

// The one place where menu entries meet their commands: add a line to the
// matching table below. Entries not listed do nothing.

namespace {

// New reloads the window once its questions are answered.
void newSheetCommand(FrmQLY& window)
{
    CommandContext context = window.commandContext();
    if (newSheet(context) == NewSheetOutcome::Reload)
        emit window.reloadRequested();
}

// Exit closes the window after its question; the closing offers to save.
void exitCommand(FrmQLY& window)
{
    CommandContext context = window.commandContext();
    if (confirmExit(context))
        window.close();
}

void howToUseCommand(CommandContext& context)
{
    // The help text goes to the desktop's viewer as a file URL; no command
    // line is built from it.
    howToUse(context, [](const QUrl& url) { return QDesktopServices::openUrl(url); });
}

void openRecentFileCommand(CommandContext& context, int index)
{
    openRecentFile(context, index - 1);
}

} // namespace

const std::map<QString, MenuCommand>& menuCommands()
{
    static const std::map<QString, MenuCommand> commands = {
        {QStringLiteral("mnuOpen"), [](CommandContext& c) { openSheet(c); }},
        {QStringLiteral("mnuSave"), [](CommandContext& c) { saveSheet(c); }},
        {QStringLiteral("mnuSaveAs"), [](CommandContext& c) { saveSheetAs(c); }},
        {QStringLiteral("mnuCopy"), &copyStudents},
        {QStringLiteral("mnuBackup"), &backupAllFiles},
        {QStringLiteral("mnuBackup1"), &backupThisFile},
        {QStringLiteral("mnuAbout"), &about},
        {QStringLiteral("mnuHowToUse"), &howToUseCommand},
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
        {QStringLiteral("mnuPrint"), [](CommandContext& c) { printCommand(c); }},
    };
    return commands;
}

const std::map<QString, WindowCommand>& windowCommands()
{
    static const std::map<QString, WindowCommand> commands = {
        {QStringLiteral("mnuNew"), &newSheetCommand},
        {QStringLiteral("mnuExit"), &exitCommand},
        {QStringLiteral("mnuEditPassword"),
         [](FrmQLY& window) { PasswordEditWindow::editPassword(&window, window.dialogs()); }},
    };
    return commands;
}

RecentFileCommand recentFileCommand()
{
    return &openRecentFileCommand;
}
