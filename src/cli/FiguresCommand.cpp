#include "FiguresCommand.h"

#include "CliArguments.h"
#include "FiguresJson.h"
#include "GradeCalculation.h"
#include "GradingScaleFile.h"
#include "SheetFile.h"

#include <memory>

namespace {

const QString scaleOption = QStringLiteral("scale");

CliResult runFigures(const QStringList& arguments)
{
    CliArguments parsed;
    QString error;
    if (!parsed.parse(arguments, {scaleOption}, &error))
        return CliResult::usageError(error);
    if (parsed.positionals().size() != 1)
        return CliResult::usageError(QStringLiteral("figures takes one sheet file"));
    const QString& path = parsed.positionals().first();

    GradeSheet sheet;
    if (!readSheetFile(path, sheet, &error))
        return CliResult::failure(path, error);
    const std::optional<QString> scalePath = parsed.option(scaleOption);
    const GradingScale scale = scalePath ? readGradingScaleFile(*scalePath) : GradingScale();
    auto figures = std::make_shared<SheetFigures>(recalcSheet(sheet, scale));
    return CliResult::streamed([figures](JsonWriter& out) { writeFiguresJson(*figures, out); });
}

} // namespace

CliCommand figuresCommand()
{
    return {QStringLiteral("figures"), QStringLiteral("SHEET.qly [--scale GRADINGSCALE.qly]"),
            QStringLiteral("Print every figure of the sheet as Figures JSON, with the grading\n"
                           "      scale of the given settings file (default 94 86 76 70 60, no "
                           "rounding up)."),
            runFigures};
}
