/*
 * Turns the arguments of a report request into a printed file and a JSON summary, in one straight
 * run with an early return at each failed check. The arguments are checked before the sheet is
 * opened, so a mistyped command reads no sheet and writes no output. Settings, sheet and policy
 * then come together in the figures, which go with the school's texts, the font and the date into
 * one input for the layout. The layout is handed as a callback to the file writer, whose output
 * gives the document and page counts of the summary.
 */
#include "ReportCommand.h"

#include "CliArguments.h"
#include "FiguresOf.h"
#include "PaperSize.h"
#include "PrintReport.h"
#include "ReportFile.h"
#include "SettingsFiles.h"
#include "SheetDocument.h"
#include "SheetFile.h"
#include "SheetPolicy.h"
#include "StatisticsReport.h"
#include "StatisticsText.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QJsonValue>

namespace {

// Option names without their leading dashes. The same constants declare an option to the parser
// and look it up afterwards, so the two cannot drift apart.
const QString outOption = QStringLiteral("out");
const QString optionOption = QStringLiteral("option");
const QString settingsOption = QStringLiteral("settings");
const QString atOption = QStringLiteral("at");
const QString paperOption = QStringLiteral("paper");

const QString statsReport = QStringLiteral("stats");

} // namespace

CliResult runReport(const QStringList& arguments)
{
    CliArguments parsed;
    QString error;
    if (!parsed.parse(
            arguments,
            {outOption, optionOption, settingsOption, atOption, paperOption, policyOption}, &error,
            {noPolicyFlag}))
        return CliResult::usageError(error);
    if (std::optional<CliResult> usage = policyOptionsUsage(parsed))
        return *usage;
    if (parsed.positionals().size() != 2)
        return CliResult::usageError(QStringLiteral("report takes a report number and a sheet"));

    // "stats" is the Class Statistics window's report; 0 stands for it here.
    const bool stats = parsed.positionals()[0] == statsReport;
    bool isNumber = false;
    // For a text such as "two", toInt gives 0 and sets isNumber to false; "7" parses but fails the
    // range test below. For stats no text is parsed and isNumber stays false, which is why that
    // test asks for !stats first.
    const int choice = stats ? 0 : parsed.positionals()[0].toInt(&isNumber);
    if (!stats && (!isNumber || choice < 1 || choice > 6))
        return CliResult::usageError(QStringLiteral("the report number is 1 to 6, or stats"));
    const QString& sheetPath = parsed.positionals()[1];

    const std::optional<QString> out = parsed.option(outOption);
    if (!out)
        return CliResult::usageError(QStringLiteral("report needs --out FILE"));
    // The ending alone picks the format, in either case: "Marks.PDF" gives a PDF.
    const bool pdf = out->endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    if (!pdf && !out->endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        return CliResult::usageError(QStringLiteral("--out names a .pdf or a .txt file"));

    std::optional<QString> option = parsed.option(optionOption);
    // For stats, choice is 0, which matches neither named case and lands in default, so --option
    // is refused there too. Report 2 falls back to names, while report 3 cannot go on without a
    // student.
    switch (ReportKind(choice)) {
    case ReportKind::Class:
        if (!option)
            option = ReportTexts::nameOption;
        if (*option != ReportTexts::nameOption && *option != ReportTexts::aliasOption)
            return CliResult::usageError(QStringLiteral("--option for report 2 is Name or Alias"));
        break;
    case ReportKind::IndividualStudent:
        if (!option)
            return CliResult::usageError(QStringLiteral("report 3 needs --option STUDENT"));
        break;
    default:
        if (option)
            return CliResult::usageError(QStringLiteral("--option is only for reports 2 and 3"));
        break;
    }

    QDateTime at = QDateTime::currentDateTime();
    if (const std::optional<QString> text = parsed.option(atOption)) {
        // Text that is not an ISO date and time gives an invalid QDateTime. A text without an
        // offset, such as the one in the message, is taken as local time.
        at = QDateTime::fromString(*text, Qt::ISODate);
        if (!at.isValid())
            return CliResult::usageError(
                QStringLiteral("--at takes a date and time such as 2026-12-18T09:30:00"));
    }

    // Without --paper, the machine's paper: the rule of the window without
    // a printer.
    PaperSize paper = systemPaper();
    if (const std::optional<QString> text = parsed.option(paperOption)) {
        if (*text == QStringLiteral("letter"))
            paper = PaperSize::Letter;
        else if (*text == QStringLiteral("a4"))
            paper = PaperSize::A4;
        else
            return CliResult::usageError(QStringLiteral("--paper is letter or a4"));
    }

    // Without --settings these defaults stay in force; no other folder is tried.
    AppSettings settings;
    if (const std::optional<QString> folder = parsed.option(settingsOption)) {
        if (!QFileInfo(*folder).isDir())
            return CliResult::failure(*folder, QStringLiteral("no such folder"));
        settings = readSettings(*folder);
    }

    GradeSheet sheet;
    if (!readSheetFile(sheetPath, sheet, &error))
        return CliResult::failure(sheetPath, error);
    SheetPolicy policy;
    if (std::optional<CliResult> failure = readSheetPolicy(sheetPath, parsed, policy))
        return *failure;
    // The figures depend on the grading scale as well as on the policy, so both have to be read
    // before this.
    const SheetFigures figures = figuresOf(sheet, settings.gradingScale, policy.policy);

    // The Print command's refusals, with its texts.
    if (!stats) {
        // An empty refusal means that the report can be printed.
        if (const QString refusal = reportRefusal(sheet, choice, option.value_or(QString()));
            !refusal.isEmpty())
            return CliResult::failure(sheetPath, refusal);
    }

    const ReportInput input{sheet,
                            figures,
                            settings.schoolName,
                            settings.teacherName,
                            settings.printFont.value_or(PrintFont()),
                            at,
                            QLocale::system()};
    ReportFileOutput output;
    const QString optionText = option.value_or(QString());
    const QString name = stats ? StatisticsText::windowTitle : reportName(choice);
    // Captures the locals by reference, so it may run only while this function does;
    // writeReportFile below is its one user.
    const ReportPrinter print = [&](PrinterSurface& surface) {
        if (stats)
            printStatisticsReport(surface, input, sheetName(fileTitleOf(sheetPath), sheet.title()));
        else
            printReport(surface, input, choice, optionText);
    };
    if (!writeReportFile(*out, pdf, name, paper, print, output, &error))
        return CliResult::failure(*out, error);

    QJsonObject result;
    // The text "stats" or a number from 1 to 6, so whoever reads the JSON has to expect both
    // types.
    result.insert(QStringLiteral("report"), stats ? QJsonValue(statsReport) : QJsonValue(choice));
    result.insert(QStringLiteral("name"), name);
    // A report that printed no page names no output.
    result.insert(QStringLiteral("out"), output.pages == 0 ? QJsonValue() : QJsonValue(*out));
    result.insert(QStringLiteral("format"), pdf ? QStringLiteral("pdf") : QStringLiteral("text"));
    result.insert(QStringLiteral("documents"), output.documents);
    result.insert(QStringLiteral("pages"), output.pages);
    return CliResult::success(result);
}
