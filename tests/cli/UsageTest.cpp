#include "QlytoolProcess.h"

#include <gtest/gtest.h>

namespace {

TEST(UsageTest, WrongUsageIsExitTwoWithTheUsage)
{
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

} // namespace
