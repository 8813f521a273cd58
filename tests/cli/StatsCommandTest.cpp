#include "QlytoolProcess.h"
#include "RecordBytes.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StatsCommandTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A sheet file made by qlytool build from Sheet JSON.
    QString buildSheet(const QByteArray& sheetJson)
    {
        writeFileBytes(path("sheet.json"), sheetJson);
        const QlytoolRun run = runQlytool({"build", path("sheet.json"), path("sheet.qly")});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return path("sheet.qly");
    }

    QJsonObject stats(const QStringList& arguments)
    {
        const QlytoolRun run = runQlytool(QStringList{"stats"} + arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        EXPECT_TRUE(run.out.endsWith('\n'));
        return run.json();
    }

    QTemporaryDir m_dir;
};

// Ann: 7.5 of 10 (which the total rounds to 8) and 3 on a 0-point
// assignment, 11 of 10 = 110 %; Bob: excused and an empty cell, nothing to
// count, 100 %. The quiz's figures are over Ann's 7.5 alone; the 0-point
// assignment counts Bob's empty cell as a 0 and has no percentage.
TEST_F(StatsCommandTest, EveryFigureOfASmallSheet)
{
    const QString sheet = buildSheet(R"({
        "title": "Math",
        "students": [ { "name": "Ann", "alias": "A" }, { "name": "Bob", "alias": "B" } ],
        "assignments": [ { "name": "Quiz", "value": 10 }, { "name": "Bonus", "value": 0 } ],
        "scores": [ [ { "kind": "real", "value": 7.5 }, { "kind": "text", "value": "E" } ],
                    [ { "kind": "int", "value": 3 }, { "kind": "empty" } ] ] })");

    EXPECT_EQ(stats({sheet}), QJsonDocument::fromJson(R"({
        "class": { "students": 2, "mean": 105, "median": 105, "sd": 5, "min": 100, "max": 110,
                   "letters": { "A": 2, "B": 0, "C": 0, "D": 0, "E": 0, "F": 0 },
                   "histogram": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2] },
        "assignments": [
            { "number": 1, "name": "Quiz", "value": 10, "counted": 1, "excused": 1,
              "empty": 0, "zeros": 0, "mean": 7.5, "median": 7.5, "sd": 0, "min": 7.5,
              "max": 7.5, "meanPercent": 75 },
            { "number": 2, "name": "Bonus", "value": 0, "counted": 2, "excused": 0,
              "empty": 1, "zeros": 1, "mean": 1.5, "median": 1.5, "sd": 1.5, "min": 0,
              "max": 3, "meanPercent": null } ] })")
                                  .object());
}

// Without students every figure is null and every count 0.
TEST_F(StatsCommandTest, NoStudents)
{
    const QString sheet = buildSheet(R"({ "title": "", "students": [],
        "assignments": [ { "name": "Quiz", "value": 10 } ], "scores": [ [] ] })");

    EXPECT_EQ(stats({sheet}), QJsonDocument::fromJson(R"({
        "class": { "students": 0, "mean": null, "median": null, "sd": null, "min": null,
                   "max": null, "letters": { "A": 0, "B": 0, "C": 0, "D": 0, "E": 0, "F": 0 },
                   "histogram": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0] },
        "assignments": [
            { "number": 1, "name": "Quiz", "value": 10, "counted": 0, "excused": 0,
              "empty": 0, "zeros": 0, "mean": null, "median": null, "sd": null, "min": null,
              "max": null, "meanPercent": null } ] })")
                                  .object());
}

// The letters follow the scale of --scale: 80 % is a C by default and an A
// on a scale whose A starts at 80.
TEST_F(StatsCommandTest, LettersFollowTheGradingScale)
{
    const QString sheet =
        buildSheet(R"({ "title": "", "students": [ { "name": "Ann", "alias": "" } ],
        "assignments": [ { "name": "Quiz", "value": 10 } ],
        "scores": [ [ { "kind": "int", "value": 8 } ] ] })");
    writeFileBytes(path("GradingScale.qly"),
                   recordFile({int16Record(80), int16Record(70), int16Record(60), int16Record(50),
                               int16Record(40)}));

    const QJsonObject byDefault = stats({sheet});
    const QJsonObject byFile = stats({sheet, "--scale", path("GradingScale.qly")});
    EXPECT_EQ(byDefault["class"]["letters"]["C"].toInt(), 1);
    EXPECT_EQ(byFile["class"]["letters"]["A"].toInt(), 1);
}

TEST_F(StatsCommandTest, UnreadableSheetIsOneLine)
{
    const QlytoolRun run = runQlytool({"stats", path("missing.qly")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("qlytool: %1: ").arg(path("missing.qly"))));
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1);
}

} // namespace
