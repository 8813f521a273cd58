/*
 * Carries a downloaded gradebook file through reading, planning, confirming and writing. The plan
 * built by planFill is the centre: the teacher confirms a text made from it, and the same plan is
 * then written. Each step returns early on cancel or failure, and the one write comes last, so
 * leaving earlier writes nothing.
 */
#include "FillGradebook.h"

#include "CommandContext.h"
#include "FillPlanText.h"
#include "GradebookFill.h"
#include "SaveFileName.h"
#include "SheetFileDialogs.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString dialogTitle = QStringLiteral("Fill In a Gradebook File");
const QString filter = QStringLiteral("CSV file|*.csv|Text file|*.txt|All files|*");
const QString excusedPrompt =
    QStringLiteral("How does the learning system mark an excused score? Every \"E\" of the "
                   "grade sheet is written as this text.");
const QString planTitle = QStringLiteral("Fill In Plan");
const QString acceptText = QStringLiteral("Save Filled File...");
const QString saveTitle = QStringLiteral("Save the Filled Gradebook File");
const QString failedTitle = QStringLiteral("Fill In Error");
const QString notRead = QStringLiteral("%1 could not be read: %2");
const QString notFilled = QStringLiteral("%1 cannot be filled in: %2.");
const QString notSaved = QStringLiteral("The filled gradebook file could not be saved as %1: %2");
const QString saved =
    QStringLiteral("%1 is filled in. Import it into the learning system's gradebook.");

} // namespace

QString filledFileName(const QString& downloaded)
{
    const QFileInfo file(downloaded);
    const QString suffix = file.suffix();
    QString name = file.fileName();
    // The name must be longer than the dot and the suffix together. "Grades.csv" has 10 characters
    // and a suffix of 3, so the text goes in at 10 - 3 - 1 = 6, before the dot. ".csv" has nothing
    // before its dot and becomes ".csv-filled", as a name without a suffix gets the text at its
    // end.
    if (!suffix.isEmpty() && name.size() > suffix.size() + 1)
        name.insert(name.size() - suffix.size() - 1, QStringLiteral("-filled"));
    else
        name += QStringLiteral("-filled");
    return file.dir().filePath(name);
}

void fillGradebook(CommandContext& context)
{
    DialogService& dialogs = context.dialogs;
    const QString path = dialogs.openFile(dialogTitle, filter, SheetFileDialogs::folder(context));
    if (path.isEmpty())
        return;
    // Shared by the three failures below; each caller returns right after it.
    auto refuse = [&](const QString& text) {
        dialogs.message(text, DialogService::Buttons::Ok, DialogService::Icon::Critical,
                        failedTitle);
    };

    QString error;
    // Read before the next question, so that an unreadable file is told at once.
    const std::optional<QByteArray> gradebook = readGradebookFile(path, &error);
    if (!gradebook) {
        refuse(notRead.arg(path, error));
        return;
    }
    FillOptions options;
    options.excusedText = dialogs.input(excusedPrompt, dialogTitle, options.excusedText);
    // An empty text ends the command, whether the dialog was cancelled or the field was cleared,
    // so planFill does not get an empty mark from here.
    if (options.excusedText.isEmpty())
        return;
    const SheetDocument& document = context.document;
    FillPlan plan;
    // Works on the bytes already read; the error text is filled anew by the step that fails and
    // used at once.
    if (!planFill(*gradebook, document.sheet, document.roster, options, plan, &error)) {
        refuse(notFilled.arg(path, error));
        return;
    }
    // The plan covers nothing but the summary and sections shown here, and declining it ends the
    // command before a target is asked for.
    if (!dialogs.confirmPlan(planTitle, fillPlanSummary(QFileInfo(path).fileName(), plan),
                             fillPlanSections(document.sheet, plan), acceptText))
        return;

    // A name typed without the downloaded file's ending gets it.
    const QString suffix = QFileInfo(path).suffix();
    // For a download without an ending the suffix passed is empty, rather than a lone dot.
    const QString target =
        askSaveFileName(dialogs, saveTitle, filter, filledFileName(path),
                        suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix);
    if (target.isEmpty())
        return;
    if (!writeFilledGradebook(target, plan, &error)) {
        refuse(notSaved.arg(target, error));
        return;
    }
    dialogs.message(saved.arg(target), DialogService::Buttons::Ok, DialogService::Icon::Information,
                    dialogTitle);
}
