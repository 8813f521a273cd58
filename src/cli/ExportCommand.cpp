#include "ExportCommand.h"

#include "CliArguments.h"
#include "GradeCalculation.h"
#include "GradeExport.h"
#include "GradingScaleFile.h"
#include "SheetFile.h"

#include <map>

namespace {

const QString outOption = QStringLiteral("out");
const QString scaleOption = QStringLiteral("scale");
const QString delimiterOption = QStringLiteral("delimiter");
const QString decimalCommaFlag = QStringLiteral("decimal-comma");

CliResult runExport(const QStringList& arguments)
{
    CliArguments parsed;
    QString error;
    if (!parsed.parse(arguments, {outOption, scaleOption, delimiterOption}, &error,
                      {decimalCommaFlag}))
        return CliResult::usageError(error);
    if (parsed.positionals().size() != 1)
        return CliResult::usageError(QStringLiteral("export takes one sheet file"));
    const std::optional<QString> out = parsed.option(outOption);
    if (!out)
        return CliResult::usageError(QStringLiteral("export needs --out FILE.csv"));

    static const std::map<QString, QChar> delimiters{
        {QStringLiteral("comma"), u','},
        {QStringLiteral("semicolon"), u';'},
        {QStringLiteral("tab"), u'\t'},
    };
    ExportOptions options;
    options.decimalComma = parsed.flag(decimalCommaFlag);
    if (const std::optional<QString> delimiter = parsed.option(delimiterOption)) {
        const auto found = delimiters.find(*delimiter);
        if (found == delimiters.end())
            return CliResult::usageError(
                QStringLiteral("--delimiter is comma, semicolon or tab, not %1").arg(*delimiter));
        options.delimiter = found->second;
    }

    const QString& path = parsed.positionals().first();
    GradeSheet sheet;
    if (!readSheetFile(path, sheet, &error))
        return CliResult::failure(path, error);
    const std::optional<QString> scalePath = parsed.option(scaleOption);
    const GradingScale scale = scalePath ? readGradingScaleFile(*scalePath) : GradingScale();
    if (!writeGradesFile(*out, sheet, recalcSheet(sheet, scale), options, &error))
        return CliResult::failure(*out, error);

    return CliResult::success(
        QJsonObject{{QStringLiteral("file"), *out},
                    {QStringLiteral("students"), sheet.studentCount()},
                    {QStringLiteral("assignments"), sheet.assignmentCount()}});
}

} // namespace

CliCommand exportCommand()
{
    return {QStringLiteral("export"),
            QStringLiteral("SHEET.qly --out FILE.csv [--scale GRADINGSCALE.qly] "
                           "[--delimiter comma|semicolon|tab] [--decimal-comma]"),
            QStringLiteral("Write the sheet and its figures as a CSV file for spreadsheets and\n"
                           "      school systems (UTF-8 with a byte-order mark, CR LF line ends)."),
            runExport};
}
