#include "DumpCommand.h"

#include "CliArguments.h"
#include "SheetFile.h"
#include "SheetJson.h"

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

    GradeSheet sheet;
    if (!readSheetFile(path, sheet, &error))
        return CliResult::failure(path, error);
    QJsonObject json;
    if (!sheetToJson(sheet, json, &error))
        return CliResult::failure(path, error);
    return CliResult::success(json);
}

} // namespace

CliCommand dumpCommand()
{
    return {QStringLiteral("dump"), QStringLiteral("SHEET.qly"),
            QStringLiteral("Print the sheet file as Sheet JSON."), runDump};
}
