/*
 * Implements "build": JSON text becomes a GradeSheet, which is encoded once in memory as a trial
 * and then written to the output path. Each step returns at its first error, and the failure names
 * the file at fault, the JSON for reading, parsing and encoding, the output for writing.
 */
#include "BuildCommand.h"

#include "CliArguments.h"
#include "RecordFormat.h"
#include "RegularFile.h"
#include "SheetFile.h"
#include "SheetJson.h"

namespace {

CliResult runBuild(const QStringList& arguments)
{
    CliArguments parsed;
    QString error;
    // The empty option list makes any argument with a leading dash wrong usage, except a lone "-".
    if (!parsed.parse(arguments, {}, &error))
        return CliResult::usageError(error);
    if (parsed.positionals().size() != 2)
        return CliResult::usageError(QStringLiteral("build takes a JSON file and an output file"));
    const QString& jsonPath = parsed.positionals()[0];
    const QString& outPath = parsed.positionals()[1];

    const std::optional<QByteArray> text = readRegularFile(jsonPath, -1, &error);
    if (!text)
        return CliResult::failure(jsonPath, QStringLiteral("could not be read (%1)").arg(error));

    GradeSheet sheet;
    if (!sheetFromJson(*text, sheet, &error))
        return CliResult::failure(jsonPath, error);
    // A text that the code page cannot hold or that does not fit its record
    // is a fault of the JSON; find it before the output file is touched.
    QByteArray records;
    // The encoded bytes are not what gets written: writeSheetFile() starts again from the sheet.
    // They serve as the check and for the record count reported below.
    if (!encodeSheet(sheet, records, &error))
        return CliResult::failure(jsonPath, error);
    if (!writeSheetFile(outPath, sheet, &error))
        return CliResult::failure(outPath, error);

    return CliResult::success(
        QJsonObject{{QStringLiteral("file"), outPath},
                    {QStringLiteral("records"), records.size() / RecordFormat::recordSize}});
}

} // namespace

CliCommand buildCommand()
{
    return {QStringLiteral("build"), QStringLiteral("SHEET.json OUT.qly"),
            QStringLiteral("Write a sheet file from Sheet JSON, as the window's Save does."),
            runBuild};
}
