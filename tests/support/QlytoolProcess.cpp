/*
 * Runs the qlytool executable as a child process, collects its exit code and output, and prints
 * JSON values in failure messages.
 */
#include "QlytoolProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

QJsonObject QlytoolRun::json() const
{
    // Text that does not parse, or holds an array, gives an empty object here.
    return QJsonDocument::fromJson(out).object();
}

QString qlytoolPath()
{
    return QStringLiteral(QLYTOOL_PATH);
}

QlytoolRun runQlytool(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(qlytoolPath(), arguments);
    QlytoolRun run;
    // Also true when the program could not be started. The run returned then keeps exit code -1
    // and empty output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "qlytool did not finish normally";
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void PrintTo(const QJsonObject& object, std::ostream* os)
{
    *os << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// A JSON document holds only an object or an array, so the value is wrapped: 5 prints as [5].
void PrintTo(const QJsonValue& value, std::ostream* os)
{
    *os << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}
