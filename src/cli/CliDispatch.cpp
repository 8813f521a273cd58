/*
 * Picks a command from the table by the first argument, runs it on the rest and finishes its
 * result. Usage errors, whether found here or returned by the command, meet at one place that adds
 * the short usage text; other results pass through unchanged.
 */
#include "CliDispatch.h"

#include <algorithm>

QString usageText(const std::vector<CliCommand>& commands, bool full)
{
    QString text = QStringLiteral("Usage:\n");
    for (const CliCommand& command : commands) {
        text += QStringLiteral("  qlytool %1 %2\n").arg(command.name, command.synopsis);
        if (full)
            text += QStringLiteral("      %1\n").arg(command.summary);
    }
    text += QStringLiteral("  qlytool --help\n");
    if (!full)
        return text;
    text += QStringLiteral("      Print this text.\n\n"
                           "Results are printed on standard output as JSON.\n"
                           "Exit status: 0 success; 1 a file is missing, unreadable or damaged,\n"
                           "or a value cannot be stored (one line on standard error, no output\n"
                           "file created or changed); 2 wrong usage.\n");
    return text;
}

CliResult dispatchCommand(const std::vector<CliCommand>& commands, const QStringList& arguments)
{
    CliResult result;
    if (arguments.isEmpty()) {
        // "--help" counts only in first place. After a command name it goes to that command's own
        // parser.
        result = CliResult::usageError(QStringLiteral("no command given"));
    } else if (arguments.first() == QLatin1String("--help")) {
        result.output = usageText(commands, true).toUtf8();
        return result;
    } else {
        const QString& name = arguments.first();
        // Names must match exactly, including letter case, and the first match in the table wins.
        const auto command = std::find_if(commands.begin(), commands.end(),
                                          [&](const CliCommand& c) { return c.name == name; });
        if (command == commands.end())
            result = CliResult::usageError(QStringLiteral("unknown command %1").arg(name));
        else
            result = command->run(arguments.mid(1));
    }
    if (result.exitCode == CliResult::exitUsage) {
        // Drops anything a command may have set for standard output, so wrong usage prints only
        // the complaint.
        result.output.clear();
        result.writeOutput = nullptr;
        // The two-argument arg() fills both places in one pass, so a "%2" typed by the user stays
        // as typed.
        result.errorText =
            QStringLiteral("qlytool: %1\n%2").arg(result.errorText, usageText(commands, false));
    }
    return result;
}
