#include "ImportCommand.h"

#include "CliArguments.h"
#include "GradeImport.h"
#include "ImportPlanJson.h"
#include "RosterFile.h"
#include "SheetFile.h"
#include "SheetLock.h"
#include "SheetWithRoster.h"

#include <QFileInfo>

#include <future>

namespace {

const QString outOption = QStringLiteral("out");
const QString dryRunFlag = QStringLiteral("dry-run");

CliResult runImport(const QStringList& arguments)
{
    CliArguments parsed;
    QString error;
    if (!parsed.parse(arguments, {outOption}, &error, {dryRunFlag}))
        return CliResult::usageError(error);
    if (parsed.positionals().size() != 2)
        return CliResult::usageError(QStringLiteral("import takes a sheet file and a CSV file"));
    const std::optional<QString> out = parsed.option(outOption);
    if (!out)
        return CliResult::usageError(QStringLiteral("import needs --out NEW.qly"));
    const QString& sheetPath = parsed.positionals()[0];
    const QString& csvPath = parsed.positionals()[1];

    // The two files are read at the same time, the CSV file on a thread of
    // its own; a fault of the sheet is told first, as when they were read
    // one after the other.
    std::shared_ptr<const Csv::Table> table;
    QString csvError;
    std::future<ImportFileOutcome> csvRead =
        std::async(std::launch::async, [&] { return readImportTable(csvPath, table, &csvError); });
    GradeSheet sheet;
    Roster roster;
    const std::optional<CliResult> sheetFailed = readSheetWithRoster(sheetPath, sheet, roster);
    const ImportFileOutcome tableRead = csvRead.get();
    if (sheetFailed)
        return *sheetFailed;
    if (tableRead != ImportFileOutcome::Planned)
        return CliResult::failure(csvPath, csvError);
    ImportPlan plan;
    if (!planImport(sheet, roster, table, plan, &error))
        return CliResult::failure(csvPath, error);

    // A plan that changes nothing leaves a sheet written back to its own file
    // as it is: the file (and its roster beside it) holds that sheet already.
    const bool changes = plan.changesSheet() || plan.changesRoster();
    const bool intoItself =
        QFileInfo(*out).canonicalFilePath() == QFileInfo(sheetPath).canonicalFilePath();
    if (parsed.flag(dryRunFlag) || (!changes && intoItself))
        return CliResult::success(importPlanToJson(plan));

    // A window that has NEW.qly open does not stop the import (scripts rely
    // on it): it is told on standard error, and the window sees the change
    // and asks before it saves over it.
    QString note;
    if (const std::optional<SheetLock::Holder> holder = SheetLock::holderOf(*out)) {
        note = CliResult::line(*out, QStringLiteral("is open in a window (%1, process %2); written "
                                                    "anyway, and that window will see the change")
                                         .arg(holder->program)
                                         .arg(holder->processId));
    }
    const auto withNote = [&](CliResult result) {
        result.errorText.prepend(note);
        return result;
    };
    // The roster goes with the sheet: beside NEW.qly, after it. One that
    // could not be written is found before the sheet is written.
    applyImport(sheet, roster, plan);
    const QString outRoster = rosterFilePath(*out);
    QByteArray rosterBytes;
    if (!encodeRoster(roster, rosterBytes, &error))
        return withNote(CliResult::failure(outRoster, error));
    if (!writeSheetFile(*out, sheet, &error))
        return withNote(CliResult::failure(*out, error));
    if (!writeRosterFile(outRoster, roster, &error))
        return withNote(CliResult::failure(outRoster, error));
    return withNote(CliResult::success(importPlanToJson(plan)));
}

} // namespace

CliCommand importCommand()
{
    return {
        QStringLiteral("import"), QStringLiteral("SHEET.qly FILE.csv --out NEW.qly [--dry-run]"),
        QStringLiteral("Merge a roster or a grade table into the sheet, as the window's Import\n"
                       "      does (school IDs and e-mails go to the roster file beside NEW.qly),\n"
                       "      and print the plan; --dry-run writes nothing."),
        runImport};
}
