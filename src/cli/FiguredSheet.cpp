#include "FiguredSheet.h"

#include "GradeCalculation.h"
#include "GradingScaleFile.h"
#include "SheetFile.h"

std::optional<CliResult> readFiguredSheet(const QString& path, const CliArguments& parsed,
                                          FiguredSheet& out)
{
    QString error;
    if (!readSheetFile(path, out.sheet, &error))
        return CliResult::failure(path, error);
    const std::optional<QString> scalePath = parsed.option(scaleOption);
    const GradingScale scale = scalePath ? readGradingScaleFile(*scalePath) : GradingScale();
    out.figures = recalcSheet(out.sheet, scale);
    return std::nullopt;
}
