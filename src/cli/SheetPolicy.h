#pragma once

#include "CliArguments.h"
#include "CliResult.h"
#include "GradingPolicy.h"

#include <QString>

#include <optional>

// The options of the commands that work out figures under the sheet's
// grading policy: the file to read in place of the one beside the sheet,
// and reading none (the designed figures).
inline const QString policyOption = QStringLiteral("policy");
inline const QString noPolicyFlag = QStringLiteral("no-policy");

// The grading policy a command works under, and the file it came from.
struct SheetPolicy
{
    std::optional<GradingPolicy> policy;
    QString file; // empty without a policy
};

// Wrong usage of the two options (both given), before any file is read.
std::optional<CliResult> policyOptionsUsage(const CliArguments& parsed);

// Reads the policy of the sheet at `sheetPath`: the file that --policy
// names (which must be there), none with --no-policy, else the side file
// beside the sheet when there is one. A policy file that cannot be read or
// is refused gives the exit-1 result naming it. Nothing (no value) means
// `out` is complete.
std::optional<CliResult> readSheetPolicy(const QString& sheetPath, const CliArguments& parsed,
                                         SheetPolicy& out);
