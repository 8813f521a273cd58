#include "MenuCommands.h"

#include "DesktopViewer.h"
#include "EditPassword.h"
#include "GradingPolicyCommand.h"
#include "HelpCommands.h"
#include "MainWindow.h"
#include "NewSheet.h"
#include "OpenSheet.h"
#include "PolicyStep.h"
#include "PrintCommand.h"
#include "RecoveryQuestion.h"
#include "ShutDown.h"
#include "StepNames.h"

#include <map>

CommandContext commandContextOf(MainWindow& window)
{
    return window.commandContext();
}

// New reloads the window once its questions are answered.
void newSheetCommand(MainWindow& window)
{
    CommandContext context = window.commandContext();
    if (newSheet(context) == NewSheetOutcome::Reload)
        emit window.reloadRequested();
}

void openSheetCommand(MainWindow& window)
{
    openSheetFileCommand(window, QString());
}

// An opened sheet starts a new history.
void openSheetFileCommand(MainWindow& window, const QString& path)
{
    CommandContext context = window.commandContext();
    if (openSheet(context, path))
        window.history().clear();
}

void recoverUnsavedChangesCommand(MainWindow& window, const QString& openedNext)
{
    CommandContext context = window.commandContext();
    if (offerLeftRecoveries(context, openedNext))
        window.history().clear();
}

// Exit closes the window after its question; the closing offers to save.
void exitCommand(MainWindow& window)
{
    CommandContext context = window.commandContext();
    if (confirmExit(context))
        window.close();
}

// The report chosen stays for the next Print of the run.
void printMenuCommand(MainWindow& window)
{
    CommandContext context = window.commandContext();
    printCommand(context, context.run.print);
}

// Wrong old passwords count across every Edit Password of the run.
void editPasswordCommand(MainWindow& window)
{
    editPassword(&window, window.dialogs(), window.runState().failedPasswordAttempts);
}

void howToUseCommand(MainWindow& window)
{
    CommandContext context = window.commandContext();
    // The help text goes to the desktop's viewer for text, when it has one;
    // no command line is built from it.
    howToUse(context, [](const QUrl& url) {
        return openInDesktopViewer(url.toLocalFile(), QStringLiteral("text/plain"));
    });
}

void statisticsCommand(MainWindow& window)
{
    window.showStatistics();
}

// The change of policy is a step of its own kind, holding the policy.
void gradingPolicyCommand(MainWindow& window)
{
    CommandContext context = window.commandContext();
    if (std::optional<PolicyChange> change = editGradingPolicy(context))
        window.history().push(std::make_unique<PolicyStep>(
            StepNames::gradingPolicy, std::move(*change), window.document(), window));
}

void openRecentFileCommand(MainWindow& window, int index)
{
    CommandContext context = window.commandContext();
    if (openRecentFile(context, index - 1))
        window.history().clear();
}

QString undoStepName(const QString& entryName, const QString& caption)
{
    if (entryName == QLatin1String("mnuOpen") || entryName == QLatin1String("mnuNew") ||
        entryName == QLatin1String("mnuPolicy"))
        return QString();
    static const std::map<QString, QString> names = {
        {QStringLiteral("mnuAddA"), StepNames::addAssignment},
        {QStringLiteral("mnuEditA"), StepNames::editAssignment},
        {QStringLiteral("mnuRemoveA"), StepNames::removeAssignment},
        {QStringLiteral("mnuAddS"), StepNames::addStudent},
        {QStringLiteral("mnuEditS"), StepNames::editStudent},
        {QStringLiteral("mnuRemoveS"), StepNames::removeStudent},
        {QStringLiteral("mnuEditGradesheetTitle"), StepNames::editSheetTitle},
        {QStringLiteral("mnuCopy"), StepNames::copyStudents},
        {QStringLiteral("mnuInputA"), StepNames::inputAssignmentScores},
        {QStringLiteral("mnuInputS"), StepNames::inputStudentScores},
        {QStringLiteral("mnuImport"), StepNames::import},
    };
    if (const auto found = names.find(entryName); found != names.end())
        return found->second;
    // Any other command is recorded under its caption, should it change the sheet.
    return QString(caption).remove(u'&');
}
