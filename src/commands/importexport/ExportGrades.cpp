/*
 * Exports the grade table as a delimited text file, asking for the number format first and the
 * target file second. Cancelling either dialog ends the command before any figure is worked out or
 * any file is written. The sheet is only read, and a failed write ends in a message.
 */
#include "ExportGrades.h"

#include "CommandContext.h"
#include "FiguresOf.h"
#include "GradeExport.h"
#include "NumberText.h"
#include "SaveFileName.h"
#include "SheetFileDialogs.h"

#include <QLocale>

#include <algorithm>

namespace {

const QString dialogTitle = QStringLiteral("Export Grades");
const QString filter = QStringLiteral("CSV file|*.csv");
const QString suffix = QStringLiteral(".csv");
const QString failedTitle = QStringLiteral("Export Error");
const QString failed = QStringLiteral("The grades could not be exported to %1: %2");

const QString optionsPrompt =
    QStringLiteral("A spreadsheet reads the file best as it writes numbers itself: where "
                   "decimals have a comma (7,5), choose the semicolon and the decimal comma.");
const QString delimiterLabel = QStringLiteral("&Delimiter:");
const QStringList delimiterNames = {QStringLiteral("Comma"), QStringLiteral("Semicolon"),
                                    QStringLiteral("Tab")};
// Goes with delimiterNames by index, so an entry added to one must be added to the other at the
// same place, and the upper bound of the clamp below raised.
constexpr QChar delimiters[] = {u',', u';', u'\t'};
const QString decimalCommaLabel = QStringLiteral("Decimal &comma (7,5)");
const QString acceptText = QStringLiteral("Export...");

// The delimiter and the decimal mark, offered as the locale writes numbers
// (semicolon and decimal comma where decimals have a comma, as spreadsheets
// there read them). False when the teacher cancels.
bool askExportOptions(DialogService& dialogs, ExportOptions& options)
{
    const bool comma = writesDecimalComma(QLocale());
    // With a decimal comma in the locale, index 1 preselects the semicolon and the second choice
    // starts as on; otherwise both start at 0, the comma and off. The second choice has no names
    // and is read back as yes or no.
    std::vector<DialogService::Choice> choices = {
        {delimiterLabel, delimiterNames, comma ? 1 : 0},
        {decimalCommaLabel, {}, comma ? 1 : 0},
    };
    if (!dialogs.chooseOptions(dialogTitle, optionsPrompt, choices, acceptText))
        return false;
    // The clamp keeps the index inside the array even if the dialog hands back a value such as -1
    // for no selection.
    options.delimiter = delimiters[std::clamp(choices[0].picked, 0, 2)];
    options.decimalComma = choices[1].picked != 0;
    return true;
}

} // namespace

QString exportFileName(const CommandContext& context)
{
    QString name = sheetName(context.document).trimmed();
    // A name of spaces only is empty after trimming and gets the fallback too.
    if (name.isEmpty())
        name = QStringLiteral("Grades");
    // Separators would turn part of the name into a folder: "Math 7/8" becomes "Math 7_8.csv".
    for (QChar& c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    return name + suffix;
}

void exportGrades(CommandContext& context)
{
    ExportOptions options;
    if (!askExportOptions(context.dialogs, options))
        return;
    const QString path =
        askSaveFileName(context.dialogs, dialogTitle, filter,
                        SheetFileDialogs::folder(context) + exportFileName(context), suffix);
    if (path.isEmpty())
        return;
    // The figures as qlytool export works them out, with the window's scale
    // and the sheet's grading policy.
    const SheetDocument& document = context.document;
    QString error;
    if (!writeGradesFile(path, document.sheet,
                         figuresOf(document.sheet, context.settings.gradingScale, document.policy),
                         options, &error)) {
        // Both texts go in through one arg call, so a "%2" inside the path is not taken for the
        // place of the error.
        context.dialogs.message(failed.arg(path, error), DialogService::Buttons::Ok,
                                DialogService::Icon::Critical, failedTitle);
    }
}
