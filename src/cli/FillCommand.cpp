/*
 * Runs the fill command in two stages: planFill works out the changes from the gradebook's bytes,
 * the sheet and the roster, and writeFilledGradebook then writes that plan to the --out file. The
 * same plan is printed as JSON at the end, so the report describes what was written. Each stage
 * returns its own failure, naming the file concerned.
 */
#include "FillCommand.h"

#include "CliArguments.h"
#include "FillPlanJson.h"
#include "GradebookFill.h"
#include "SheetWithRoster.h"

namespace {

const QString outOption = QStringLiteral("out");
const QString excusedOption = QStringLiteral("excused");
const QString dryRunFlag = QStringLiteral("dry-run");

CliResult runFill(const QStringList& arguments)
{
    CliArguments parsed;
    QString error;
    if (!parsed.parse(arguments, {outOption, excusedOption}, &error, {dryRunFlag}))
        return CliResult::usageError(error);
    if (parsed.positionals().size() != 2)
        return CliResult::usageError(
            QStringLiteral("fill takes a sheet file and a gradebook CSV file"));
    // Required with --dry-run as well, since this check comes before the flag is looked at.
    const std::optional<QString> out = parsed.option(outOption);
    if (!out)
        return CliResult::usageError(QStringLiteral("fill needs --out FILLED.csv"));
    const QString& sheetPath = parsed.positionals()[0];
    const QString& gradebookPath = parsed.positionals()[1];
    // Without --excused the text keeps the default that FillOptions gives it.
    FillOptions options;
    if (const std::optional<QString> excused = parsed.option(excusedOption))
        options.excusedText = *excused;

    GradeSheet sheet;
    Roster roster;
    if (std::optional<CliResult> failed = readSheetWithRoster(sheetPath, sheet, roster))
        return *failed;
    const std::optional<QByteArray> gradebook = readGradebookFile(gradebookPath, &error);
    if (!gradebook)
        return CliResult::failure(gradebookPath, error);
    FillPlan plan;
    if (!planFill(*gradebook, sheet, roster, options, plan, &error))
        return CliResult::failure(gradebookPath, error);

    // Stops after planning, so a dry run still reports faults in the input files. The missing file
    // name is printed as null, which tells the reader that nothing was written.
    if (parsed.flag(dryRunFlag))
        return CliResult::success(fillPlanToJson(plan, std::nullopt));
    if (!writeFilledGradebook(*out, plan, &error))
        return CliResult::failure(*out, error);
    return CliResult::success(fillPlanToJson(plan, *out));
}

} // namespace

// The braces fill the entry in order: name, argument summary, help text and the function to run.
CliCommand fillCommand()
{
    return {QStringLiteral("fill"),
            QStringLiteral("SHEET.qly GRADEBOOK.csv --out FILLED.csv [--excused TEXT] "
                           "[--dry-run]"),
            QStringLiteral("Fill the sheet's scores into a learning system's gradebook file,\n"
                           "      keeping the rest of it as it is, and print what was filled;\n"
                           "      excused scores are written as TEXT (EX); --dry-run writes "
                           "nothing."),
            runFill};
}
