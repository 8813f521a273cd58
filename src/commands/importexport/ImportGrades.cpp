#include "ImportGrades.h"

#include "AssignmentCategories.h"
#include "BackgroundWork.h"
#include "CommandContext.h"
#include "GradeImport.h"
#include "ImportPlanText.h"
#include "SheetFileDialogs.h"

#include <QFileInfo>

namespace {

const QString dialogTitle = QStringLiteral("Import Students or Grades");
const QString filter = QStringLiteral("CSV file|*.csv|Text file|*.txt|All files|*");
const QString readingText = QStringLiteral("Reading %1...");
const QString importingText = QStringLiteral("Importing %1...");
const QString planTitle = QStringLiteral("Import Plan");
const QString acceptText = QStringLiteral("Import");
const QString failedTitle = QStringLiteral("Import Error");
const QString notRead = QStringLiteral("%1 could not be read: %2");
const QString notImported = QStringLiteral("%1 cannot be imported: %2.");

} // namespace

void importGrades(CommandContext& context)
{
    DialogService& dialogs = context.dialogs;
    const QString path = dialogs.openFile(dialogTitle, filter, SheetFileDialogs::folder(context));
    if (path.isEmpty())
        return;
    auto refuse = [&](const QString& text) {
        dialogs.message(text, DialogService::Buttons::Ok, DialogService::Icon::Critical,
                        failedTitle);
    };
    const QString fileName = QFileInfo(path).fileName();

    // The file is read, planned and merged on a thread of its own, into
    // copies of the sheet and its roster (which share their data until the
    // merge changes them); the window takes them once the merge is done, so
    // Cancel at any point leaves the sheet as it was.
    const bool weighted = context.document.policy && context.document.policy->isWeighted();
    GradeSheet sheet = context.document.sheet;
    Roster roster = context.document.roster;
    ImportPlan plan;
    std::optional<ImportPlanText> planText;
    QString error;
    ImportFileOutcome outcome = ImportFileOutcome::Stopped;
    const bool planned = runInBackground(
        dialogs, dialogTitle, readingText.arg(fileName), [&](const ProgressReport& progress) {
            // Reading and planning take the first three quarters of the bar,
            // the plan's text (one more pass over the cells) the last.
            outcome =
                planImportFile(path, sheet, roster, plan, &error, [&](qint64 done, qint64 total) {
                    return progress(3 * done, 4 * total);
                });
            if (outcome == ImportFileOutcome::Planned) {
                planText = describeImportPlan(
                    fileName, sheet, plan,
                    [&](qint64 done, qint64 total) {
                        return progress(3 * total + done, 4 * total);
                    },
                    weighted);
            }
        });
    if (!planned || (outcome == ImportFileOutcome::Planned && !planText))
        return;
    switch (outcome) {
    case ImportFileOutcome::Planned:
        break;
    case ImportFileOutcome::NotRead:
        refuse(notRead.arg(path, error));
        return;
    case ImportFileOutcome::NotPlanned:
        refuse(notImported.arg(path, error));
        return;
    case ImportFileOutcome::Stopped:
        return;
    }

    // An import that only gives students IDs or e-mails changes the
    // document too, and is saved with it (in the roster beside the sheet).
    if (!dialogs.confirmPlan(planTitle, planText->summary, planText->sections, acceptText) ||
        (!plan.changesSheet() && !plan.changesRoster()))
        return;
    bool merged = false;
    if (!runInBackground(dialogs, dialogTitle, importingText.arg(fileName),
                         [&](const ProgressReport& progress) {
                             merged = applyImport(sheet, roster, plan, progress);
                         }) ||
        !merged)
        return;

    // The assignments added come last, without a category.
    std::vector<int> categoryOf = assignmentCategories(context.document);
    categoryOf.resize(size_t(sheet.assignmentCount()), -1);
    context.document.unsavedChanges = true;
    context.document.sheet = std::move(sheet);
    context.document.roster = std::move(roster);
    keepAssignmentCategories(context.document, categoryOf);
    context.view.setStudentScrollMaximum(context.document.sheet.studentCount());
    context.view.setAssignmentScrollMaximum(context.document.sheet.assignmentCount());
    context.view.refreshSheet();
}
