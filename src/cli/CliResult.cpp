/*
 * Makes the results that commands return: a finished document, a function that will write one, or
 * an error text. Failure texts are complete lines, while usage texts stay bare until
 * dispatchCommand() adds the program name and the usage.
 */
#include "CliResult.h"

#include <QJsonDocument>

#include <utility>

namespace {

// Messages from the readers and writers may hold line breaks; the error
// stream gets exactly one line per failure.
QString oneLine(QString text)
{
    // Each break character becomes one space, so "a\r\nb" gives two between the letters; a break
    // at the end is trimmed away.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.trimmed();
}

} // namespace

CliResult CliResult::success(const QJsonObject& document)
{
    CliResult result;
    result.output = QJsonDocument(document).toJson(QJsonDocument::Indented);
    if (!result.output.endsWith('\n'))
        result.output.append('\n');
    return result;
}

// `write` is only stored here and runs after the command has returned, so it must own or share
// whatever it uses.
CliResult CliResult::streamed(std::function<void(JsonWriter&)> write)
{
    CliResult result;
    result.writeOutput = std::move(write);
    return result;
}

CliResult CliResult::failure(const QString& file, const QString& what)
{
    CliResult result;
    result.exitCode = exitFailure;
    result.errorText = line(file, what);
    return result;
}

QString CliResult::line(const QString& file, const QString& what)
{
    return QStringLiteral("qlytool: %1: %2\n").arg(oneLine(file), oneLine(what));
}

CliResult CliResult::usageError(const QString& what)
{
    CliResult result;
    result.exitCode = exitUsage;
    result.errorText = oneLine(what);
    return result;
}
