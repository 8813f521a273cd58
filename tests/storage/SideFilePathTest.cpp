#include "SideFilePath.h"

#include <gtest/gtest.h>

// The side file takes the sheet's name without ".qly", whatever its letter
// case; a name without that ending keeps all of it.
TEST(SideFilePath, ReplacesTheSheetEndingOrAddsToTheName)
{
    const struct
    {
        QString sheet;
        QString policy;
    } cases[] = {
        {QStringLiteral("Grades/Math.qly"), QStringLiteral("Grades/Math.policy.json")},
        {QStringLiteral("/home/t/Math.QLY"), QStringLiteral("/home/t/Math.policy.json")},
        {QStringLiteral("Period 2.Math"), QStringLiteral("Period 2.Math.policy.json")},
        {QStringLiteral("Science7"), QStringLiteral("Science7.policy.json")},
        {QStringLiteral(".qly"), QStringLiteral(".policy.json")},
        {QStringLiteral("a.qly.qly"), QStringLiteral("a.qly.policy.json")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sideFilePath(c.sheet, policyFileEnding), c.policy) << c.sheet.toStdString();
        EXPECT_EQ(sideFilePath(c.sheet.toUtf8(), policyFileEnding), c.policy.toUtf8())
            << c.sheet.toStdString();
    }
    // A name in bytes that are no text keeps them.
    EXPECT_EQ(sideFilePath(QByteArray("Caf\xe9.QlY"), rosterFileEnding),
              QByteArray("Caf\xe9.roster.json"));
    EXPECT_EQ(sideFilePath(QStringLiteral("Grades/Math.qly"), rosterFileEnding),
              QStringLiteral("Grades/Math.roster.json"));
}
