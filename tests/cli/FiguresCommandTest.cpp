/*
 * Runs qlytool's figures command on small sheets built record by record and checks the JSON it
 * prints. A test hands rows of ready-made score records and the point values to writeSheet, passes
 * the returned path to figures, and compares the whole object or single members of it. Within one
 * test a new sheet replaces the one before. The run that is expected to fail calls runQlytool
 * directly, because figures demands success.
 */
#include "QlytoolProcess.h"
#include "RecordBytes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

class FiguresCommandTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A sheet of the given students (rows of scores) and assignments
    // (point values), written byte by byte.
    QString writeSheet(const std::vector<std::vector<QByteArray>>& rows,
                       const std::vector<qint16>& values)
    {
        // The order of the records matters: both counts and an empty text, the scores, two texts
        // per student, then a name and a point value per assignment. Each row needs a score for
        // every value, since row[a] is not checked.
        const int students = int(rows.size());
        std::vector<QByteArray> records = {taggedWhole(qint16(students)),
                                           taggedWhole(qint16(values.size())), textRecord("")};
        for (size_t a = 0; a < values.size(); ++a) {
            // Scores go assignment by assignment, not student by student: all students' scores on
            // the first assignment come before any on the second.
            for (const auto& row : rows)
                records.push_back(row[a]);
        }
        for (int s = 0; s < students; ++s) {
            records.push_back(textRecord("Student " + QByteArray::number(s + 1)));
            records.push_back(textRecord(""));
        }
        for (qint16 value : values) {
            records.push_back(textRecord("Work"));
            records.push_back(int16Record(value));
        }
        const QString file = path("sheet.qly");
        writeFileBytes(file, recordFile(records));
        return file;
    }

    // Standard error must be empty too, so a mere warning fails the test even when the exit code
    // is 0.
    QJsonObject figures(const QStringList& arguments)
    {
        const QlytoolRun run = runQlytool(QStringList{"figures"} + arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        return run.json();
    }

    QTemporaryDir m_dir;
};

// Scores 8, E and 7 on three assignments worth 10: 15 of 20 is 75, a D on
// the default scale; the excused assignment averages 0.
TEST_F(FiguresCommandTest, FiguresOfOneStudent)
{
    const QString sheet =
        writeSheet({{taggedWhole(8), taggedText("E"), taggedReal(7)}}, {10, 10, 10});

    // Only the two counted scores enter the totals: 8 + 7 = 15 of 10 + 10 = 20, so perMille is
    // 1000 * 15 / 20 = 750. Whole objects are compared, so an added or missing member fails as
    // well.
    EXPECT_EQ(figures({sheet}), QJsonDocument::fromJson(R"({
        "students": [ { "pointsEarned": 15, "pointsPossible": 20, "perMille": 750,
                        "percentage": "75", "letterGrade": "D", "rank": 1 } ],
        "sortedPercentages": [ "75" ],
        "classAverage": "75",
        "classAverageCaption": "Class Average: 75%",
        "columnAverages": [ 15, 20, 75, "D" ],
        "assignments": [ { "average": 8, "percent": 80 }, { "average": 0, "percent": 0 },
                         { "average": 7, "percent": 70 } ] })")
                                    .object());
}

TEST_F(FiguresCommandTest, ClassAverageAndRanks)
{
    struct Case
    {
        const char* intent;
        std::vector<qint16> scores; // one per student, of 200 points
        const char* classAverage;
        std::vector<int> ranks;
    };
    // One point of 200 is 5 per mille: 175 and 174 are 875 and 870, whose mean is 872.5. The first
    // two cases round in opposite directions, which tells rounding to even from rounding halves
    // always up or always down. In the third, 900, 950, 900 and 800 average 887.5, hence 88.8, and
    // the shared rank 2 uses up rank 3.
    const Case cases[] = {
        {"87.5 and 87: 872.5 goes to the even 872", {175, 174}, "87.2", {1, 2}},
        {"88 and 87.5: 877.5 goes to 878", {176, 175}, "87.8", {1, 2}},
        {"equal percentages share a rank", {180, 190, 180, 160}, "88.8", {2, 1, 2, 4}},
        {"all full marks", {200, 200}, "100", {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        std::vector<std::vector<QByteArray>> rows;
        for (qint16 score : c.scores)
            rows.push_back({taggedWhole(score)});
        const QJsonObject json = figures({writeSheet(rows, {200})});

        EXPECT_EQ(json["classAverage"].toString(), QString::fromUtf8(c.classAverage));
        EXPECT_EQ(json["classAverageCaption"].toString(),
                  QStringLiteral("Class Average: %1%").arg(QString::fromUtf8(c.classAverage)));
        for (size_t s = 0; s < c.ranks.size(); ++s)
            EXPECT_EQ(json["students"][qsizetype(s)]["rank"].toInt(), c.ranks[s]) << s;
    }
}

TEST_F(FiguresCommandTest, NoStudents)
{
    // Without students the class average is null and its caption stops before the number and the
    // percent sign, yet the assignments still average 0, even the one worth 0 points.
    const QJsonObject json = figures({writeSheet({}, {10, 0})});

    EXPECT_EQ(json, QJsonDocument::fromJson(R"({
        "students": [], "sortedPercentages": [],
        "classAverage": null, "classAverageCaption": "Class Average: ",
        "columnAverages": [ "", "", "", "" ],
        "assignments": [ { "average": 0, "percent": 0 }, { "average": 0, "percent": 0 } ] })")
                        .object());
}

// 151 of 200 is 75.5: a D on the default scale, a C once C's 76 is lowered
// by the round-up amount.
TEST_F(FiguresCommandTest, GradingScaleFromItsFile)
{
    struct Case
    {
        const char* intent;
        std::optional<std::vector<QByteArray>> scaleFile; // no --scale when empty
        const char* letter;
    };
    // The round-up amount is a text record after the thresholds; nullopt leaves that record out.
    const auto scale = [](std::vector<qint16> thresholds, std::optional<QByteArray> roundUp) {
        std::vector<QByteArray> records;
        for (qint16 t : thresholds)
            records.push_back(int16Record(t));
        if (roundUp)
            records.push_back(textRecord(*roundUp));
        return records;
    };
    // The third case meets its lowered threshold exactly, so a threshold includes its own value.
    // In the fifth, the file's own 70 would give 75.5 a C; the D shows that one bad threshold
    // discards the whole scale.
    const Case cases[] = {
        {"no --scale: the default scale", std::nullopt, "D"},
        {"thresholds 90 80 70 60 50", scale({90, 80, 70, 60, 50}, "0.5"), "C"},
        {"round-up 0.5 lowers C's 76 to 75.5", scale({94, 86, 76, 70, 60}, "0.5"), "C"},
        {"five records only: no rounding up", scale({94, 86, 76, 70, 60}, std::nullopt), "D"},
        {"a threshold of 0 for A: the defaults", scale({0, 80, 70, 60, 50}, "0"), "D"},
        {"an empty file: the defaults", std::vector<QByteArray>{}, "D"},
    };
    const QString sheet = writeSheet({{taggedWhole(151)}}, {200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        QStringList arguments{sheet};
        if (c.scaleFile) {
            writeFileBytes(path("GradingScale.qly"), recordFile(*c.scaleFile));
            arguments << "--scale" << path("GradingScale.qly");
        }
        const QJsonObject json = figures(arguments);
        EXPECT_EQ(json["students"][0]["letterGrade"].toString(), QString::fromUtf8(c.letter));
    }
}

TEST_F(FiguresCommandTest, MissingScaleFileMeansTheDefaultScale)
{
    const QString sheet = writeSheet({{taggedWhole(151)}}, {200});
    // Since figures expects nothing on standard error, the missing file must also pass without a
    // message.
    const QJsonObject json = figures({sheet, "--scale", path("none/GradingScale.qly")});
    EXPECT_EQ(json["students"][0]["letterGrade"].toString(), QStringLiteral("D"));
}

TEST_F(FiguresCommandTest, UnreadableSheetIsOneLine)
{
    const QlytoolRun run = runQlytool({"figures", path("missing.qly")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("qlytool: %1: ").arg(path("missing.qly"))));
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1);
}

} // namespace
