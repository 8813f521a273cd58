/*
 * Runs the figures command: it checks the arguments, has readFiguredSheet load and compute the
 * input, and returns a result that writes the JSON through a callback instead of building the
 * document first.
 */
#include "FiguresCommand.h"

#include "FiguredSheet.h"
#include "FiguresJson.h"

#include <memory>

namespace {

CliResult runFigures(const QStringList& arguments)
{
    CliArguments parsed;
    QString error;
    if (!parsed.parse(arguments, figureOptions, &error, figureFlags))
        return CliResult::usageError(error);
    if (parsed.positionals().size() != 1)
        return CliResult::usageError(QStringLiteral("figures takes one sheet file"));
    // Refers into `parsed`, which has to stay alive as long as the path is used.
    const QString& path = parsed.positionals().first();

    FiguredSheet input;
    if (std::optional<CliResult> failure = readFiguredSheet(path, parsed, input))
        return *failure;
    // The callback owns what it needs, because `input` ends with this function. Copying the
    // callback copies the pointer, not the figures.
    auto figures = std::make_shared<SheetFigures>(std::move(input.figures));
    return CliResult::streamed([figures, file = input.policy.file](JsonWriter& out) {
        writeFiguresJson(*figures, out, file);
    });
}

} // namespace

CliCommand figuresCommand()
{
    return {QStringLiteral("figures"),
            QStringLiteral("SHEET.qly [--scale GRADINGSCALE.qly] [--policy FILE | --no-policy]"),
            QStringLiteral("Print every figure of the sheet as Figures JSON, with the grading\n"
                           "      scale of the given settings file (default 94 86 76 70 60, no "
                           "rounding up),\n"
                           "      under the sheet's grading policy (SHEET.policy.json, or "
                           "--policy FILE)."),
            runFigures};
}
