/*
 * Implements "dump": reads one sheet file, checks that it can be expressed as JSON, and hands back
 * a function that writes it later.
 */
#include "DumpCommand.h"

#include "CliArguments.h"
#include "SheetFile.h"
#include "SheetJson.h"

#include <memory>

namespace {

CliResult runDump(const QStringList& arguments)
{
    CliArguments parsed;
    QString error;
    if (!parsed.parse(arguments, {}, &error))
        return CliResult::usageError(error);
    if (parsed.positionals().size() != 1)
        return CliResult::usageError(QStringLiteral("dump takes one sheet file"));
    const QString& path = parsed.positionals().first();

    // The sheet must outlive this function, and std::function needs a copyable callable. The
    // shared pointer meets both without copying the sheet.
    auto sheet = std::make_shared<GradeSheet>();
    if (!readSheetFile(path, *sheet, &error))
        return CliResult::failure(path, error);
    // Has to come before streaming, as the writer function returns nothing and could not report a
    // fault.
    if (!checkSheetJsonWritable(*sheet, &error))
        return CliResult::failure(path, error);
    return CliResult::streamed([sheet](JsonWriter& out) { writeSheetJson(*sheet, out); });
}

} // namespace

CliCommand dumpCommand()
{
    return {QStringLiteral("dump"), QStringLiteral("SHEET.qly"),
            QStringLiteral("Print the sheet file as Sheet JSON."), runDump};
}
