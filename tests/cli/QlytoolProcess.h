#pragma once

#include <QByteArray>
#include <QJsonObject>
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

QlytoolRun runQlytool(const QStringList& arguments);

// The text of a file, or an empty array when it cannot be read.
QByteArray fileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);

// Readable failure messages for the values the tests compare.
void PrintTo(const QJsonObject& object, std::ostream* os);
void PrintTo(const QJsonValue& value, std::ostream* os);
void PrintTo(const QString& text, std::ostream* os);
