/*
 * Defines the stats command: its table entry with name, usage text and handler. The handler parses
 * the arguments, reads the sheet with its figures and returns the statistics as JSON; the first
 * step that fails ends the command with its own result.
 */
#include "StatsCommand.h"

#include "ClassStatistics.h"
#include "FiguredSheet.h"
#include "StatisticsJson.h"

namespace {

CliResult runStats(const QStringList& arguments)
{
    CliArguments parsed;
    QString error;
    if (!parsed.parse(arguments, figureOptions, &error, figureFlags))
        return CliResult::usageError(error);
    // Must come before first() below, which needs a non-empty list. Two sheet files are refused as
    // well, not cut down to the first.
    if (parsed.positionals().size() != 1)
        return CliResult::usageError(QStringLiteral("stats takes one sheet file"));
    const QString& path = parsed.positionals().first();

    FiguredSheet input;
    if (std::optional<CliResult> failure = readFiguredSheet(path, parsed, input))
        return *failure;
    return CliResult::success(statisticsToJson(computeStatistics(input.sheet, input.figures)));
}

} // namespace

CliCommand statsCommand()
{
    return {
        QStringLiteral("stats"),
        QStringLiteral("SHEET.qly [--scale GRADINGSCALE.qly] [--policy FILE | --no-policy]"),
        QStringLiteral("Print the class's statistics as Statistics JSON: mean, median,\n"
                       "      spread, letters and histogram of the class, and the figures of "
                       "each\n      assignment (the grading scale and the policy as for figures)."),
        runStats};
}
