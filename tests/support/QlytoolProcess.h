#pragma once

#include "FileBytes.h"
#include "QtPrinters.h"

#include <QByteArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <ostream>

// One run of the real qlytool executable.
struct QlytoolRun
{
    int exitCode = -1;
    QByteArray out;
    QString err;

    // Standard output read as one JSON object (an empty object when it is not).
    QJsonObject json() const;
};

// The qlytool executable under test.
QString qlytoolPath();

// Runs the real qlytool in `environment` and waits for it, at most a minute;
// a run that does not end normally fails the test.
QlytoolRun
runQlytool(const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// Readable failure messages for the values the tests compare.
void PrintTo(const QJsonObject& object, std::ostream* os);
void PrintTo(const QJsonValue& value, std::ostream* os);
