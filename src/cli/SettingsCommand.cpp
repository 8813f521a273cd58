/*
 * Prints the settings of one application folder as JSON. The run checks its single argument, makes
 * sure that the folder exists, then reads the files and converts what they hold.
 */
#include "SettingsCommand.h"

#include "CliArguments.h"
#include "SettingsFiles.h"
#include "SettingsJson.h"

#include <QFileInfo>

namespace {

CliResult runSettings(const QStringList& arguments)
{
    CliArguments parsed;
    QString error;
    if (!parsed.parse(arguments, {}, &error))
        return CliResult::usageError(error);
    if (parsed.positionals().size() != 1)
        return CliResult::usageError(QStringLiteral("settings takes one folder"));
    const QString& folder = parsed.positionals().first();

    // Missing settings files are ordinary (start-up uses the defaults); a
    // missing folder is a mistyped path.
    if (!QFileInfo(folder).isDir())
        return CliResult::failure(folder, QStringLiteral("no such folder"));
    // readSettings hands back plain settings with no error to look at, so past the folder check
    // the command reports success.
    return CliResult::success(settingsToJson(readSettings(folder)));
}

} // namespace

CliCommand settingsCommand()
{
    return {QStringLiteral("settings"), QStringLiteral("FOLDER"),
            QStringLiteral("Print the settings files of an application folder as start-up\n"
                           "      reads them, as Settings JSON. Writes nothing."),
            runSettings};
}
