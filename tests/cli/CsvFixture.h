#pragma once

#include "QlytoolProcess.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A folder for one test, and sheet files made by qlytool build.
class CsvFixture : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The sheet file `name` built from Sheet JSON.
    QString buildSheet(const QByteArray& sheetJson, const QString& name = QStringLiteral("sheet"))
    {
        const QString json = path(name + QStringLiteral(".json"));
        const QString sheet = path(name + QStringLiteral(".qly"));
        writeFileBytes(json, sheetJson);
        const QlytoolRun run = runQlytool({QStringLiteral("build"), json, sheet});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return sheet;
    }

    // A successful run's JSON; fails the test otherwise.
    static QJsonObject succeed(const QStringList& arguments)
    {
        const QlytoolRun run = runQlytool(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        EXPECT_TRUE(run.out.endsWith('\n'));
        return run.json();
    }

    static QJsonObject dump(const QString& sheet)
    {
        return succeed({QStringLiteral("dump"), sheet});
    }

    QTemporaryDir m_dir;
};

inline QJsonObject parseJson(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}
