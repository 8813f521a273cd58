// The exact bytes that dump and figures print, for the sheets in
// tests/data/json: each NAME.json is a sheet as dump prints it (built into
// a sheet file first) and NAME.figures.json what figures prints for it.
// Scripts compare these outputs as text, so they stay the same byte for byte.
#include "QlytoolProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PrintedBytes, DumpAndFiguresPrintTheRecordedBytes)
{
    const QDir data(QStringLiteral(QUILLERY_TEST_DATA "/json"));
    const QStringList sheets = data.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)
                                   .filter(QRegularExpression(QStringLiteral("^[^.]+\\.json$")));
    ASSERT_FALSE(sheets.isEmpty()) << data.path().toStdString();
    QTemporaryDir dir;
    for (const QString& name : sheets) {
        SCOPED_TRACE(name.toStdString());
        const QString json = data.filePath(name);
        const QString sheet = dir.filePath(QStringLiteral("sheet.qly"));
        ASSERT_EQ(runQlytool({"build", json, sheet}).exitCode, 0);

        const QlytoolRun dump = runQlytool({"dump", sheet});
        EXPECT_EQ(dump.exitCode, 0) << dump.err.toStdString();
        EXPECT_EQ(dump.out, fileBytes(json));

        const QString figuresFile = data.filePath(
            QString(name).replace(QStringLiteral(".json"), QStringLiteral(".figures.json")));
        const QlytoolRun figures = runQlytool({"figures", sheet});
        EXPECT_EQ(figures.exitCode, 0) << figures.err.toStdString();
        EXPECT_EQ(figures.out, fileBytes(figuresFile));
    }
}

// A full output is reported once, as for any other output that fails.
TEST(PrintedBytes, AFullOutputIsAFailure)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full on this system";
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("sheet.qly"));
    ASSERT_EQ(
        runQlytool({"build", QStringLiteral(QUILLERY_TEST_DATA "/json/rich.json"), sheet}).exitCode,
        0);
    for (const char* command : {"dump", "figures"}) {
        SCOPED_TRACE(command);
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(qlytoolPath(), {QString::fromLatin1(command), sheet});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
                  QStringLiteral("qlytool: standard output: cannot be written\n"));
    }
}

} // namespace
