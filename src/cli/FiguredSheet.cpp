/*
 * Gathers what the figure commands need into one FiguredSheet: the sheet first, then its policy,
 * then the figures worked out from both and the scale. A failed step returns at once, so `out` may
 * be partly filled.
 */
#include "FiguredSheet.h"

#include "FiguresOf.h"
#include "GradingScaleFile.h"
#include "SheetFile.h"

std::optional<CliResult> readFiguredSheet(const QString& path, const CliArguments& parsed,
                                          FiguredSheet& out)
{
    // Checked before any file is read, so a usage fault is told ahead of a file fault.
    if (std::optional<CliResult> usage = policyOptionsUsage(parsed))
        return usage;
    QString error;
    if (!readSheetFile(path, out.sheet, &error))
        return CliResult::failure(path, error);
    if (std::optional<CliResult> failure = readSheetPolicy(path, parsed, out.policy))
        return failure;
    const std::optional<QString> scalePath = parsed.option(scaleOption);
    const GradingScale scale = scalePath ? readGradingScaleFile(*scalePath) : GradingScale();
    out.figures = figuresOf(out.sheet, scale, out.policy.policy);
    return std::nullopt;
}
