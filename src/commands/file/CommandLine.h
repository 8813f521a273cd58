#pragma once

#include <QString>
#include <QStringList>

// What the program is asked on its command line: `quillery [FILE.qly]`, or
// --help or --version, which answer on standard output without opening any
// window (and so without a display).
struct CommandLine
{
    enum class Action {
        Run,     // start the window; `sheet` is the sheet to open, when given
        Help,    // print helpText() and end
        Version, // print versionText() and end
        Usage,   // print `problem` and the usage on standard error, end with 2
    };
    Action action = Action::Run;
    QString sheet;
    QString problem;
};

// Reads the arguments (without the program's name). --help (or -h) and
// --version win wherever they stand before "--"; after "--" every argument
// is a file. More than one file, or an option the program does not know,
// is a usage error.
CommandLine parseCommandLine(const QStringList& arguments);

// "quillery 2.60\n".
QString versionText();
// The usage and the options, for --help.
QString helpText();
// The usage line and where to read more, after a usage error.
QString usageText();
