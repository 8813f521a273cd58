#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The arguments of one command: the plain arguments in their order, the
// options "--name VALUE" and the flags "--name" that the command accepts,
// each at most once. Anything else that starts with "-" is wrong usage.
class CliArguments
{
public:
    // False with *error saying what is wrong when an option is unknown,
    // repeated or lacks its value.
    bool parse(const QStringList& arguments, const QStringList& optionNames, QString* error,
               const QStringList& flagNames = {});

    const QStringList& positionals() const { return m_positionals; }
    std::optional<QString> option(const QString& name) const;
    bool flag(const QString& name) const { return m_flags.contains(name); }

private:
    QStringList m_positionals;
    QMap<QString, QString> m_options;
    QStringList m_flags;
};
