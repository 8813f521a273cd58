#pragma once

#include "CliArguments.h"
#include "CliResult.h"
#include "GradeSheet.h"
#include "SheetFigures.h"
#include "SheetPolicy.h"

#include <QString>

#include <optional>

// The option of the commands that work out figures: the grading-scale
// settings file to use in place of the default scale.
inline const QString scaleOption = QStringLiteral("scale");

// A sheet file as read, with its grading policy and every figure the window
// would show for it.
struct FiguredSheet
{
    GradeSheet sheet;
    SheetPolicy policy;
    SheetFigures figures;
};

// The options of the commands that work out figures, for CliArguments::parse.
inline const QStringList figureOptions = {scaleOption, policyOption};
inline const QStringList figureFlags = {noPolicyFlag};

// Reads the sheet file at `path` into `out` with its grading policy (see
// readSheetPolicy) and recomputes its figures under it with the grading
// scale that `--scale` names (start-up's rules for that file), or the
// default scale. A sheet or a policy that cannot be read gives the exit-1
// result naming the file; nothing (no value) means `out` is complete.
std::optional<CliResult> readFiguredSheet(const QString& path, const CliArguments& parsed,
                                          FiguredSheet& out);
