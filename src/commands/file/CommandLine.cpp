/*
 * Sorts the arguments in one pass into files and options, and builds the texts for the caller to
 * print. A mistake is only noted during the pass and acted on after it, which lets a later --help
 * or --version still win over an earlier unknown option.
 */
#include "CommandLine.h"

namespace {

const QString usageLine = QStringLiteral("Usage: quillery [FILE.qly]\n");

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    QStringList files;
    bool optionsEnd = false;
    for (const QString& argument : arguments) {
        // A lone "-" and an empty argument count as files too, and after "--" so does "--help".
        if (optionsEnd || argument == u'-' || !argument.startsWith(u'-')) {
            files << argument;
        } else if (argument == QStringLiteral("--")) {
            optionsEnd = true;
        } else if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
            return {CommandLine::Action::Help, QString(), QString()};
        } else if (argument == QStringLiteral("--version")) {
            return {CommandLine::Action::Version, QString(), QString()};
        } else if (line.problem.isEmpty()) {
            // Keeps the first unknown option only: "-x -y" reports -x.
            line.problem = QStringLiteral("quillery: unknown option %1\n").arg(argument);
        }
    }
    // An unknown option outranks a surplus of files, so only one problem is told.
    if (line.problem.isEmpty() && files.size() > 1)
        line.problem = QStringLiteral("quillery: opens one sheet at a time\n");
    if (!line.problem.isEmpty()) {
        line.action = CommandLine::Action::Usage;
        return line;
    }
    // Without a file, value(0) gives an empty string, and the action is still Run.
    line.sheet = files.value(0);
    return line;
}

QString versionText()
{
    // QUILLERY_VERSION must be defined as a quoted string literal, because it is joined to its
    // neighbours at compile time.
    return QStringLiteral("quillery " QUILLERY_VERSION "\n");
}

QString helpText()
{
    return usageLine +
           QStringLiteral("A gradebook for a teacher: one window shows one class's grade sheet.\n"
                          "\n"
                          "  FILE.qly    open this grade sheet (after the start-up password,\n"
                          "              when one is set)\n"
                          "  --help      show this help and end\n"
                          "  --version   show the version and end\n"
                          "\n"
                          "qlytool reads and writes the same sheets from a terminal; see\n"
                          "man quillery and man qlytool.\n");
}

QString usageText()
{
    return usageLine + QStringLiteral("Try 'quillery --help' for more.\n");
}
