#include "StatsCommand.h"

#include "ClassStatistics.h"
#include "CliArguments.h"
#include "GradeCalculation.h"
#include "GradingScaleFile.h"
#include "SheetFile.h"
#include "StatisticsJson.h"

namespace {

const QString scaleOption = QStringLiteral("scale");

CliResult runStats(const QStringList& arguments)
{
    CliArguments parsed;
    QString error;
    if (!parsed.parse(arguments, {scaleOption}, &error))
        return CliResult::usageError(error);
    if (parsed.positionals().size() != 1)
        return CliResult::usageError(QStringLiteral("stats takes one sheet file"));
    const QString& path = parsed.positionals().first();

    GradeSheet sheet;
    if (!readSheetFile(path, sheet, &error))
        return CliResult::failure(path, error);
    const std::optional<QString> scalePath = parsed.option(scaleOption);
    const GradingScale scale = scalePath ? readGradingScaleFile(*scalePath) : GradingScale();
    return CliResult::success(
        statisticsToJson(computeStatistics(sheet, recalcSheet(sheet, scale))));
}

} // namespace

CliCommand statsCommand()
{
    return {QStringLiteral("stats"), QStringLiteral("SHEET.qly [--scale GRADINGSCALE.qly]"),
            QStringLiteral("Print the class's statistics as Statistics JSON: mean, median,\n"
                           "      spread, letters and histogram of the class, and the figures of "
                           "each\n      assignment (the grading scale as for figures)."),
            runStats};
}
