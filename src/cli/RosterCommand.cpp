/*
 * Prints the roster that goes with a sheet as JSON, with one object for each roster entry, in
 * roster order. The sheet is read along with the roster because the entries are matched to its
 * students, and that match supplies the student numbers.
 */
#include "RosterCommand.h"

#include "CliArguments.h"
#include "RosterFile.h"
#include "SheetWithRoster.h"

#include <QJsonArray>

namespace {

CliResult runRoster(const QStringList& arguments)
{
    CliArguments parsed;
    QString error;
    if (!parsed.parse(arguments, {}, &error))
        return CliResult::usageError(error);
    if (parsed.positionals().size() != 1)
        return CliResult::usageError(QStringLiteral("roster takes one sheet file"));
    const QString& sheetPath = parsed.positionals().first();

    GradeSheet sheet;
    Roster roster;
    RosterFileState state = RosterFileState::Absent;
    if (std::optional<CliResult> failed = readSheetWithRoster(sheetPath, sheet, roster, &state))
        return *failed;

    // Runs parallel to roster.entries(): owners[e] is the zero-based student of entry e, or
    // negative when it has none. The output counts from 1, so owner 0 is printed as 1 and a
    // negative owner as null.
    const std::vector<int> owners = roster.studentOfEntries(sheet);
    QJsonArray students;
    for (size_t e = 0; e < owners.size(); ++e) {
        const RosterEntry& entry = roster.entries()[e];
        QJsonObject object{{QStringLiteral("name"), entry.name},
                           {QStringLiteral("alias"), entry.alias},
                           {QStringLiteral("number"),
                            owners[e] < 0 ? QJsonValue(QJsonValue::Null) : owners[e] + 1}};
        // An empty ID or e-mail leaves its key out, while name, alias and number are there for
        // each entry.
        if (!entry.contact.id.isEmpty())
            object.insert(QStringLiteral("id"), entry.contact.id);
        if (!entry.contact.email.isEmpty())
            object.insert(QStringLiteral("email"), entry.contact.email);
        students.append(object);
    }
    // The file is null unless a roster file was really read, which tells an absent one from one
    // without entries.
    return CliResult::success(
        QJsonObject{{QStringLiteral("file"), state == RosterFileState::Read
                                                 ? QJsonValue(rosterFilePath(sheetPath))
                                                 : QJsonValue(QJsonValue::Null)},
                    {QStringLiteral("students"), students}});
}

} // namespace

CliCommand rosterCommand()
{
    return {QStringLiteral("roster"), QStringLiteral("SHEET.qly"),
            QStringLiteral("Print the sheet's roster side file of school IDs and e-mails, each\n"
                           "      entry with the number of its student."),
            runRoster};
}
