#include "ExportGrades.h"

#include "CommandContext.h"
#include "GradeCalculation.h"
#include "GradeExport.h"
#include "SaveFileName.h"
#include "SheetFileDialogs.h"

namespace {

const QString dialogTitle = QStringLiteral("Export Grades");
const QString filter = QStringLiteral("CSV file|*.csv");
const QString suffix = QStringLiteral(".csv");
const QString failedTitle = QStringLiteral("Export Error");
const QString failed = QStringLiteral("The grades could not be exported to %1: %2");

} // namespace

QString exportFileName(const CommandContext& context)
{
    QString name = sheetName(context.document).trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Grades");
    for (QChar& c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    return name + suffix;
}

void exportGrades(CommandContext& context)
{
    const QString path =
        askSaveFileName(context.dialogs, dialogTitle, filter,
                        SheetFileDialogs::folder(context) + exportFileName(context), suffix);
    if (path.isEmpty())
        return;
    // The figures as qlytool export works them out, with the window's scale.
    const GradeSheet& sheet = context.document.sheet;
    QString error;
    if (!writeGradesFile(path, sheet, recalcSheet(sheet, context.settings.gradingScale),
                         ExportOptions(), &error)) {
        context.dialogs.message(failed.arg(path, error), DialogService::Buttons::Ok,
                                DialogService::Icon::Critical, failedTitle);
    }
}
