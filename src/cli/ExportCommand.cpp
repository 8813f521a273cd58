/*
 * Implements "export": reads a sheet with its figures and writes them as a delimited text file.
 * The command's own options are settled first, so a wrong one is reported before the sheet is
 * read. The parsed arguments then go on to readFiguredSheet().
 */
#include "ExportCommand.h"

#include "FiguredSheet.h"
#include "GradeExport.h"

#include <map>

namespace {

// Written without the leading dashes, as CliArguments stores and looks up names.
const QString outOption = QStringLiteral("out");
const QString delimiterOption = QStringLiteral("delimiter");
const QString decimalCommaFlag = QStringLiteral("decimal-comma");

CliResult runExport(const QStringList& arguments)
{
    CliArguments parsed;
    QString error;
    // One parse takes in this command's names together with the shared figureOptions and
    // figureFlags. A name left out of these lists would be refused as unknown.
    if (!parsed.parse(arguments, QStringList{outOption, delimiterOption} + figureOptions, &error,
                      QStringList{decimalCommaFlag} + figureFlags))
        return CliResult::usageError(error);
    if (parsed.positionals().size() != 1)
        return CliResult::usageError(QStringLiteral("export takes one sheet file"));
    // Though written as an option, --out is required; the parser cannot know that, so it is tested
    // here.
    const std::optional<QString> out = parsed.option(outOption);
    if (!out)
        return CliResult::usageError(QStringLiteral("export needs --out FILE.csv"));

    // Built on the first call and kept. The lookup is exact, so "Comma" or a literal ";" is wrong
    // usage.
    static const std::map<QString, QChar> delimiters{
        {QStringLiteral("comma"), u','},
        {QStringLiteral("semicolon"), u';'},
        {QStringLiteral("tab"), u'\t'},
    };
    ExportOptions options;
    options.decimalComma = parsed.flag(decimalCommaFlag);
    // Without --delimiter, options keeps the delimiter that ExportOptions starts with.
    if (const std::optional<QString> delimiter = parsed.option(delimiterOption)) {
        const auto found = delimiters.find(*delimiter);
        if (found == delimiters.end())
            return CliResult::usageError(
                QStringLiteral("--delimiter is comma, semicolon or tab, not %1").arg(*delimiter));
        options.delimiter = found->second;
    }

    const QString& path = parsed.positionals().first();
    FiguredSheet input;
    // A returned value means failure and is passed on as it is; nothing returned means `input` is
    // ready for use.
    if (std::optional<CliResult> failure = readFiguredSheet(path, parsed, input))
        return *failure;
    // From here on a fault belongs to the output file, so that path is named instead of the
    // sheet's.
    if (!writeGradesFile(*out, input.sheet, input.figures, options, &error))
        return CliResult::failure(*out, error);

    return CliResult::success(
        QJsonObject{{QStringLiteral("file"), *out},
                    {QStringLiteral("students"), input.sheet.studentCount()},
                    {QStringLiteral("assignments"), input.sheet.assignmentCount()}});
}

} // namespace

CliCommand exportCommand()
{
    return {QStringLiteral("export"),
            QStringLiteral("SHEET.qly --out FILE.csv [--scale GRADINGSCALE.qly] "
                           "[--delimiter comma|semicolon|tab] [--decimal-comma] "
                           "[--policy FILE | --no-policy]"),
            QStringLiteral("Write the sheet and its figures as a CSV file for spreadsheets and\n"
                           "      school systems (UTF-8 with a byte-order mark, CR LF line ends)."),
            runExport};
}
