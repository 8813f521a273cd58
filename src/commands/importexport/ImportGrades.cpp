#include "ImportGrades.h"

#include "CommandContext.h"
#include "CsvText.h"
#include "GradeImport.h"
#include "ImportPlanText.h"
#include "RegularFile.h"
#include "SheetFileDialogs.h"

#include <QFileInfo>

namespace {

const QString dialogTitle = QStringLiteral("Import Students or Grades");
const QString filter = QStringLiteral("CSV file|*.csv|Text file|*.txt|All files|*");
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

    QString error;
    const std::optional<QByteArray> bytes = readRegularFile(path, -1, &error);
    if (!bytes) {
        refuse(notRead.arg(path, error));
        return;
    }
    Csv::Table table;
    ImportPlan plan;
    GradeSheet& sheet = context.document.sheet;
    Roster& roster = context.document.roster;
    if (!Csv::readTable(*bytes, table, &error) || !planImport(sheet, roster, table, plan, &error)) {
        refuse(notImported.arg(path, error));
        return;
    }
    const QString fileName = QFileInfo(path).fileName();
    if (!dialogs.confirmPlan(planTitle, importPlanSummary(fileName, sheet, plan),
                             importPlanSections(sheet, plan), acceptText) ||
        !plan.changesSheet())
        return;

    context.document.unsavedChanges = true;
    applyImport(sheet, roster, plan);
    context.view.setStudentScrollMaximum(sheet.studentCount());
    context.view.setAssignmentScrollMaximum(sheet.assignmentCount());
    context.view.refreshSheet();
}
