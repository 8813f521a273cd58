/*
 * Sorts a command's arguments in one pass into plain arguments, valued options and flags, which
 * the command then queries by name. Names are kept without their dashes.
 */
#include "CliArguments.h"

// Stops at the first fault, leaving what was gathered before it, so the contents count only after
// true. `error` is written without a null test and must point to a string.
bool CliArguments::parse(const QStringList& arguments, const QStringList& optionNames,
                         QString* error, const QStringList& flagNames)
{
    m_positionals.clear();
    m_options.clear();
    m_flags.clear();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" is an ordinary argument; everything else with a
        // leading dash is an option.
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            m_positionals.append(argument);
            continue;
        }
        // For "-x" this cuts too much, but the "--" tests below refuse such an argument anyway.
        // "--out=a.csv" gives the name "out=a.csv", which is unknown unless listed in that form.
        const QString name = argument.mid(2);
        const bool isFlag = argument.startsWith(QLatin1String("--")) && flagNames.contains(name);
        if (isFlag && m_flags.contains(name)) {
            *error = QStringLiteral("%1 given twice").arg(argument);
            return false;
        }
        if (isFlag) {
            m_flags.append(name);
            continue;
        }
        if (!argument.startsWith(QLatin1String("--")) || !optionNames.contains(name)) {
            *error = QStringLiteral("unknown option %1").arg(argument);
            return false;
        }
        if (m_options.contains(name)) {
            *error = QStringLiteral("%1 given twice").arg(argument);
            return false;
        }
        if (i + 1 >= arguments.size()) {
            *error = QStringLiteral("%1 needs a value").arg(argument);
            return false;
        }
        // Stepping i past the value keeps it from being read as an argument, so it is taken as it
        // stands, even with a leading dash.
        m_options.insert(name, arguments[++i]);
    }
    return true;
}

std::optional<QString> CliArguments::option(const QString& name) const
{
    const auto found = m_options.constFind(name);
    // Nothing means the option was not given; an empty value that was given comes back as an empty
    // text.
    if (found == m_options.constEnd())
        return std::nullopt;
    return *found;
}
