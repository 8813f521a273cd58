/*
 * Runs the qlytool program as a child process and checks its command line from the outside: exit
 * code, standard output and standard error. Wrong arguments must give exit code 2 with the usage
 * on standard error, --help gives 0 with the usage on standard output, and a report without its
 * module gives 1. The last test also reads the program's link headers and runs a copy of it from a
 * temporary folder.
 */
#include "QlytoolProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(UsageTest, WrongUsageIsExitTwoWithTheUsage)
{
    // The rows cover a missing or unknown command, too few or too many files, an option without
    // its value, an unknown or repeated option, and a value outside the list, such as "pipe" for
    // --delimiter. The test creates none of the files named, so the refusal has to come from the
    // arguments.
    const QStringList cases[] = {
        {},
        {"unknown"},
        {"dump"},
        {"dump", "a.qly", "b.qly"},
        {"build", "a.json"},
        {"figures", "a.qly", "--scale"},
        {"figures", "a.qly", "--scale", "x", "--scale", "y"},
        {"figures", "a.qly", "--bogus", "x"},
        {"settings"},
        {"settings", "-x"},
        {"stats"},
        {"stats", "a.qly", "b.qly"},
        {"stats", "a.qly", "--out", "x"},
        {"export", "a.qly"},
        {"export", "a.qly", "--out", "a.csv", "--delimiter", "pipe"},
        {"export", "a.qly", "--out", "a.csv", "--decimal-comma", "--decimal-comma"},
        {"import", "a.qly", "a.csv"},
        {"import", "a.qly", "--out", "b.qly"},
        {"import", "a.qly", "a.csv", "--out", "b.qly", "--dry-run", "--dry-run"},
        {"policy"},
        {"policy", "a.qly", "b.qly"},
        {"figures", "a.qly", "--policy"},
        {"stats", "a.qly", "--no-policy", "--no-policy"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const QlytoolRun run = runQlytool(arguments);
        EXPECT_EQ(run.exitCode, 2);
        // Standard output stays empty so that a script reading it does not take the usage for a
        // result.
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("qlytool: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("qlytool dump SHEET.qly")));
    }
}

TEST(UsageTest, HelpIsOnStandardOutput)
{
    const QlytoolRun run = runQlytool({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QString());
    for (const char* line :
         {"qlytool dump SHEET.qly", "qlytool build SHEET.json OUT.qly",
          "qlytool figures SHEET.qly [--scale GRADINGSCALE.qly]", "qlytool settings FOLDER",
          "qlytool stats SHEET.qly [--scale GRADINGSCALE.qly]",
          "qlytool export SHEET.qly --out FILE.csv [--scale GRADINGSCALE.qly] "
          "[--delimiter comma|semicolon|tab] [--decimal-comma]",
          "qlytool import SHEET.qly FILE.csv --out NEW.qly [--dry-run]",
          "qlytool policy SHEET.qly [--policy FILE]"})
        EXPECT_TRUE(run.out.contains(line)) << line;
}

// Only a report lays pages out, with Qt Gui, from qlytool's report module:
// the program itself links Qt Core alone, and without the module it still
// runs every other command and says what is missing for a report.
TEST(UsageTest, OnlyAReportNeedsTheReportModule)
{
    QProcess objdump;
    objdump.start(QStringLiteral("objdump"), {QStringLiteral("-p"), qlytoolPath()});
    // This also fails when objdump could not be started. The test stops here then, since the check
    // for the absence of Qt Gui would pass on empty headers.
    ASSERT_TRUE(objdump.waitForFinished());
    const QByteArray headers = objdump.readAllStandardOutput();
    EXPECT_TRUE(headers.contains("NEEDED               libQt6Core.so.6"));
    EXPECT_FALSE(headers.contains("libQt6Gui")) << headers.toStdString();

    QTemporaryDir folder;
    const QString alone = QDir(folder.path()).filePath(QStringLiteral("qlytool"));
    // The copy is alone in its folder, so the report module cannot be found beside it.
    ASSERT_TRUE(QFile::copy(qlytoolPath(), alone));
    const auto run = [&alone](const QStringList& arguments) {
        QProcess process;
        process.start(alone, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return std::pair{process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    };
    EXPECT_EQ(run({QStringLiteral("--help")}).first, 0);
    const auto [exitCode, error] =
        run({QStringLiteral("report"), QStringLiteral("4"), QStringLiteral("a.qly"),
             QStringLiteral("--out"), QDir(folder.path()).filePath(QStringLiteral("a.txt"))});
    // 1 and not the 2 of wrong usage: the arguments are accepted, and the command fails while
    // running.
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(error.startsWith(QStringLiteral("qlytool: qlytool-report.so: not found beside "
                                                "qlytool nor in ")))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("a.txt"))));
}

} // namespace
