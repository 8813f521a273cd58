/*
 * Settles which grading policy a command works under. policyOptionsUsage checks the arguments
 * alone and is meant to run first; readSheetPolicy does not repeat that check, and given both
 * options it would let --no-policy win and ignore the named file.
 */
#include "SheetPolicy.h"

#include "PolicyFile.h"
#include "SideFilePath.h"

std::optional<CliResult> policyOptionsUsage(const CliArguments& parsed)
{
    if (parsed.option(policyOption) && parsed.flag(noPolicyFlag))
        return CliResult::usageError(QStringLiteral("--policy and --no-policy exclude each other"));
    return std::nullopt;
}

std::optional<CliResult> readSheetPolicy(const QString& sheetPath, const CliArguments& parsed,
                                         SheetPolicy& out)
{
    const std::optional<QString> named = parsed.option(policyOption);
    out = SheetPolicy();
    if (parsed.flag(noPolicyFlag))
        return std::nullopt;

    const QString file = named.value_or(sideFilePath(sheetPath, policyFileEnding));
    PolicyFileRead read = readPolicyFile(file);
    switch (read.state) {
    // An absent file is an error only when the user named it. A missing side file just means no
    // policy, and `out` stays as it was reset above.
    case PolicyFileState::Absent:
        if (named)
            return CliResult::failure(file, QStringLiteral("No such file or directory"));
        return std::nullopt;
    case PolicyFileState::Refused:
        return CliResult::failure(file, read.error);
    case PolicyFileState::Read:
        break;
    }
    out.policy = std::move(read.policy);
    out.file = file;
    return std::nullopt;
}
