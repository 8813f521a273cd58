/*
 * Checks how a grading policy changes what qlytool prints, exports and reports, against figures
 * worked out by hand for one class of three students. classWithPolicy() writes the sheet and,
 * beside it, a policy file of the same base name, which the commands pick up by themselves;
 * --policy names another file and --no-policy ignores both. Successful runs go through succeed()
 * and are compared as JSON, failed ones through failing(), which also requires that nothing was
 * printed. Several tests write further policies or replace the one beside the sheet between two
 * runs, so the order of their steps matters.
 */
#include "CsvFixture.h"
#include "FileNodes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>

namespace {

// Three students and five assignments; Cy has nothing graded yet, Notes is
// in no category.
//              HW 1/10  HW 2/10  Quiz 1/3  Test/3  Notes/5
//   Ann          8        4         2        1       5
//   Bob          5        9.5       E        3
//   Cy
const QByteArray classSheet = R"({ "title": "Math",
    "students": [ { "name": "Ann", "alias": "A" }, { "name": "Bob", "alias": "B" },
                  { "name": "Cy", "alias": "C" } ],
    "assignments": [ { "name": "HW 1", "value": 10 }, { "name": "HW 2", "value": 10 },
                     { "name": "Quiz 1", "value": 3 }, { "name": "Test", "value": 3 },
                     { "name": "Notes", "value": 5 } ],
    "scores": [
        [ { "kind": "int", "value": 8 }, { "kind": "int", "value": 5 }, { "kind": "empty" } ],
        [ { "kind": "int", "value": 4 }, { "kind": "real", "value": 9.5 }, { "kind": "empty" } ],
        [ { "kind": "int", "value": 2 }, { "kind": "text", "value": "E" }, { "kind": "empty" } ],
        [ { "kind": "int", "value": 1 }, { "kind": "int", "value": 3 }, { "kind": "empty" } ],
        [ { "kind": "int", "value": 5 }, { "kind": "empty" }, { "kind": "empty" } ] ] })";

// Equal thirds, the lowest homework dropped, blanks not graded yet.
const QByteArray classPolicy = R"({ "blanks": "notGraded",
    "categories": [ { "name": "Homework", "weight": 1, "dropLowest": 1 },
                    { "name": "Quizzes", "weight": 1 }, { "name": "Tests", "weight": 1 } ],
    "assignments": [ { "name": "HW 1", "category": "Homework" },
                     { "name": "HW 2", "category": "homework" },
                     { "name": "Quiz 1", "category": "Quizzes" },
                     { "name": "Test", "category": "Tests" },
                     { "name": "Gone", "category": "Tests" } ] })";

// Tests that need the class call classWithPolicy() themselves. gtest makes a new fixture object
// for each test, so nothing is kept in members.
class PolicyCommandTest : public CsvFixture
{
protected:
    // The class sheet, with its policy beside it.
    QString classWithPolicy()
    {
        // The base name Math ties the two files together: a sheet built as Bare has no policy
        // until a Bare.policy.json is written.
        const QString sheet = buildSheet(classSheet, QStringLiteral("Math"));
        writeFileBytes(path("Math.policy.json"), classPolicy);
        return sheet;
    }

    // Runs qlytool and expects the given exit code: 1 for a run that fails, 2 for wrong usage. The
    // checks do not end the test, so the run is returned in any case and the caller can compare
    // its error text. A run that did not finish normally keeps the exit code -1 and matches
    // neither.
    static QlytoolRun failing(const QStringList& arguments, int exitCode = 1)
    {
        const QlytoolRun run = runQlytool(arguments);
        EXPECT_EQ(run.exitCode, exitCode) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        return run;
    }
};

// Ann: the homework at 4 of 10 is dropped, so (8/10 + 2/3 + 1/3) / 3 is
// exactly 60 %; Bob: 5 of 10 dropped, 9.5 adds 10, and the excused quiz
// leaves the quizzes out: (10/10 + 3/3) / 2. Cy is not graded yet and is in
// none of the class's figures; the assignment averages leave out blanks.
TEST_F(PolicyCommandTest, FiguresUnderThePolicyBesideTheSheet)
{
    const QString sheet = classWithPolicy();
    // The categories' exact fractions are combined, not the figures shown for them: 800, 666 and
    // 333 would average 599, yet Ann has 600. Her points are 8 + 2 + 1 of 10 + 3 + 3, without the
    // dropped HW 2 and without Notes, which has no category. An assignment's average keeps dropped
    // scores, and its percent follows the rounded average: HW 1 has (8 + 5) / 2 = 6.5, shown as 7,
    // hence 70. The numbers in "dropped" and "uncategorized" count from 1. Possible points average
    // 14.5 and show as 15.
    EXPECT_EQ(succeed({"figures", sheet}), parseJson(R"({
        "students": [
            { "pointsEarned": 11, "pointsPossible": 16, "perMille": 600, "percentage": "60",
              "letterGrade": "E", "rank": 2, "dropped": [2],
              "categories": [ { "name": "Homework", "earned": 8, "possible": 10, "perMille": 800 },
                              { "name": "Quizzes", "earned": 2, "possible": 3, "perMille": 666 },
                              { "name": "Tests", "earned": 1, "possible": 3, "perMille": 333 } ] },
            { "pointsEarned": 13, "pointsPossible": 13, "perMille": 1000, "percentage": "100",
              "letterGrade": "A", "rank": 1, "dropped": [1],
              "categories": [ { "name": "Homework", "earned": 10, "possible": 10, "perMille": 1000 },
                              { "name": "Quizzes", "earned": 0, "possible": 0, "perMille": null },
                              { "name": "Tests", "earned": 3, "possible": 3, "perMille": 1000 } ] },
            { "pointsEarned": 0, "pointsPossible": 0, "perMille": null, "percentage": "",
              "letterGrade": "", "rank": null, "dropped": [],
              "categories": [ { "name": "Homework", "earned": 0, "possible": 0, "perMille": null },
                              { "name": "Quizzes", "earned": 0, "possible": 0, "perMille": null },
                              { "name": "Tests", "earned": 0, "possible": 0, "perMille": null } ] }
        ],
        "sortedPercentages": [ "100", "60" ],
        "classAverage": "80",
        "classAverageCaption": "Class Average: 80%",
        "columnAverages": [ 12, 15, 80, "C" ],
        "assignments": [ { "average": 7, "percent": 70 }, { "average": 7, "percent": 70 },
                         { "average": 2, "percent": 66 }, { "average": 2, "percent": 66 },
                         { "average": 5, "percent": 100 } ],
        "policy": { "file": ")" + path("Math.policy.json").toUtf8() +
                                                     R"(",
                    "mode": "weighted", "blanks": "notGraded",
                    "uncategorized": [5], "unmatched": ["Gone"] } })"));
}

// --no-policy, and a policy without categories that counts blanks as zero,
// print exactly the designed figures; --policy reads another file.
TEST_F(PolicyCommandTest, TheDesignedFiguresWithoutAPolicy)
{
    const QString sheet = classWithPolicy();
    const QString bare = buildSheet(classSheet, QStringLiteral("Bare"));
    // The output of the sheet without a policy is the reference, and the runs below are compared
    // with it as bytes, not as JSON.
    const QlytoolRun designed = runQlytool({"figures", bare});
    // Ends the test here on a failure, since an empty reference would make the comparisons below
    // meaningless.
    ASSERT_EQ(designed.exitCode, 0);
    EXPECT_FALSE(designed.json().contains("policy"));
    // The default of -1 tells a real 0 from a missing or null figure: under the class policy Cy
    // has null here, by the designed figures 0.
    EXPECT_EQ(designed.json()["students"][2]["perMille"].toInt(-1), 0);

    // The policy beside the sheet would change the figures, so equal bytes show that it was left
    // alone.
    EXPECT_EQ(runQlytool({"figures", sheet, "--no-policy"}).out, designed.out);
    writeFileBytes(path("zero.json"), R"({"blanks": "zero", "assignments": []})");
    // This policy is read and yet leaves no "policy" entry in the output, as the reference has
    // none. It also takes the place of the one beside the sheet.
    EXPECT_EQ(runQlytool({"figures", sheet, "--policy", path("zero.json")}).out, designed.out);
    // An empty object is a valid policy: no categories, and blanks count as zero by default.
    writeFileBytes(path("Bare.policy.json"), "{}");
    EXPECT_EQ(runQlytool({"figures", bare}).out, designed.out);

    writeFileBytes(path("points.json"), R"({"blanks": "notGraded"})");
    // Without categories the figures are plain points, but blanks that are not graded still make
    // them differ from the designed ones, so the policy is named in the output.
    const QJsonObject points = succeed({"figures", sheet, "--policy", path("points.json")});
    // Ann's 20 of 31, every assignment counted; Bob's 5 + 9.5 rounds to the
    // even 14, and 17 of 23.
    EXPECT_EQ(points["students"][0]["perMille"].toInt(), 645);
    // The running sum is rounded, not the single score: 9.5 rounded by itself would be 10, giving
    // 18 of 23 and 782 instead of 739.
    EXPECT_EQ(points["students"][1]["perMille"].toInt(), 739);
    EXPECT_EQ(points["policy"]["mode"].toString(), QStringLiteral("points"));
    EXPECT_EQ(points["policy"]["file"].toString(), path("points.json"));
    EXPECT_EQ(points["policy"]["uncategorized"].toArray(), (QJsonArray{1, 2, 3, 4, 5}));
}

// A policy that cannot be read or is refused: exit 1, one line naming the
// file and what is wrong, nothing printed and no file written.
TEST_F(PolicyCommandTest, APolicyThatCannotBeReadIsNamed)
{
    const QString sheet = classWithPolicy();
    // Replaces the valid policy that classWithPolicy() wrote; the weight is over the limit of
    // 1000.
    writeFileBytes(path("Math.policy.json"), R"({"categories": [{"name": "HW", "weight": 2000}]})");
    const QString refusal = QStringLiteral("qlytool: %1: the weight of category 1 (“HW”) is not a "
                                           "whole number from 0 to 1000\n")
                                .arg(path("Math.policy.json"));
    // Each command that applies a policy has to refuse it with the same line, whether it prints
    // JSON or writes a file.
    for (const QStringList& arguments :
         {QStringList{"figures", sheet}, QStringList{"stats", sheet}, QStringList{"policy", sheet},
          QStringList{"export", sheet, "--out", path("out.csv")},
          QStringList{"report", "1", sheet, "--out", path("out.txt")},
          QStringList{"report", "stats", sheet, "--out", path("out.pdf")}}) {
        EXPECT_EQ(failing(arguments).err, refusal);
    }
    // The policy must be read before an output is created, or a refused run would leave a file
    // behind.
    EXPECT_FALSE(QFile::exists(path("out.csv")));
    EXPECT_FALSE(QFile::exists(path("out.txt")));
    EXPECT_FALSE(QFile::exists(path("out.pdf")));

    // A FIFO is refused at once, without waiting for a writer.
    ASSERT_TRUE(FileNodes::makeFifo(path("fifo.json")));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(failing({"figures", sheet, "--policy", path("fifo.json")}).err,
              QStringLiteral("qlytool: %1: it is not a regular file\n").arg(path("fifo.json")));
    // Below the 30 seconds after which runQlytool() gives up, so a run that hung waiting for a
    // writer would miss this limit as well as the exit code.
    EXPECT_LT(timer.elapsed(), 20000);

    // A policy named on the command line has to exist, whereas a missing file beside the sheet
    // just means that there is no policy.
    EXPECT_EQ(failing({"policy", sheet, "--policy", path("none.json")}).err,
              QStringLiteral("qlytool: %1: No such file or directory\n").arg(path("none.json")));
    // --no-policy reads no policy at all, not even a damaged one.
    EXPECT_EQ(runQlytool({"figures", sheet, "--no-policy"}).exitCode, 0);
    // The two options contradict each other, which is wrong usage (exit 2), found although x.json
    // was never written.
    EXPECT_TRUE(failing({"figures", sheet, "--no-policy", "--policy", path("x.json")}, 2)
                    .err.startsWith(QStringLiteral("qlytool: --policy and --no-policy")));
    // The policy command has nothing to show without a policy, so it takes the option as wrong
    // usage.
    failing({"policy", sheet, "--no-policy"}, 2);
}

// The policy as it applies to the sheet: each assignment's category as the
// category spells it, and the entries that match no assignment.
TEST_F(PolicyCommandTest, PolicyJson)
{
    const QString sheet = classWithPolicy();
    // "homework" in the policy file comes back as "Homework", because categories are matched
    // without regard to case. A dropLowest that the file leaves out is printed as 0, and Notes,
    // which the policy does not mention, has a null category.
    EXPECT_EQ(succeed({"policy", sheet}), parseJson(R"({
        "file": ")" + path("Math.policy.json").toUtf8() +
                                                    R"(",
        "mode": "weighted", "blanks": "notGraded",
        "categories": [ { "name": "Homework", "weight": 1, "dropLowest": 1 },
                        { "name": "Quizzes", "weight": 1, "dropLowest": 0 },
                        { "name": "Tests", "weight": 1, "dropLowest": 0 } ],
        "assignments": [ { "number": 1, "name": "HW 1", "category": "Homework" },
                         { "number": 2, "name": "HW 2", "category": "Homework" },
                         { "number": 3, "name": "Quiz 1", "category": "Quizzes" },
                         { "number": 4, "name": "Test", "category": "Tests" },
                         { "number": 5, "name": "Notes", "category": null } ],
        "unmatched": [ "Gone" ] })"));

    // A category without a weight: the mode is points, the weight is printed as null and blanks
    // keep their default, zero.
    writeFileBytes(path("points.json"), R"({"categories": [{"name": "All"}]})");
    const QJsonObject points = succeed({"policy", sheet, "--policy", path("points.json")});
    EXPECT_EQ(points["mode"].toString(), QStringLiteral("points"));
    EXPECT_EQ(points["blanks"].toString(), QStringLiteral("zero"));
    EXPECT_EQ(
        points["categories"].toArray(),
        (QJsonArray{QJsonObject{{"name", "All"}, {"weight", QJsonValue()}, {"dropLowest", 0}}}));

    // Without a policy the command still succeeds, and a null file is the whole answer.
    EXPECT_EQ(succeed({"policy", buildSheet(classSheet, QStringLiteral("Bare"))}),
              (QJsonObject{{"file", QJsonValue()}}));
}

// The class's statistics are over the graded students; each category over
// the students with points possible in it.
TEST_F(PolicyCommandTest, StatisticsUnderThePolicy)
{
    const QJsonObject stats = succeed({"stats", classWithPolicy()});
    // Only 60 and 100 are counted, not Cy. Both lie 20 from the mean of 80, and the deviation
    // divides by the number of students, so it is 20 (dividing by one less would give 28.3). The
    // histogram has a bin for each ten percent and a last one from 100 up: 60 falls into index 6,
    // 100 into index 10.
    EXPECT_EQ(stats["class"], parseJson(R"({ "students": 2, "mean": 80, "median": 80, "sd": 20,
        "min": 60, "max": 100, "letters": { "A": 1, "B": 0, "C": 0, "D": 0, "E": 1, "F": 0 },
        "histogram": [0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1] })"));
    const QJsonArray categories = stats["categories"].toArray();
    // The lines below index the array, so a wrong size ends the test first.
    ASSERT_EQ(categories.size(), 3);
    EXPECT_EQ(categories[0].toObject(), parseJson(R"({ "name": "Homework", "weight": 1,
        "students": 2, "mean": 90, "median": 90, "min": 80, "max": 100 })"));
    // Ann alone: Bob's only quiz is excused, which leaves him no points possible here.
    EXPECT_EQ(categories[1].toObject(), parseJson(R"({ "name": "Quizzes", "weight": 1,
        "students": 1, "mean": 66.6, "median": 66.6, "min": 66.6, "max": 66.6 })"));
    // Ann's 33.3 and Bob's 100.
    EXPECT_EQ(categories[2]["students"].toInt(), 2);
    // The mean is not cut to a tenth as the students' own figures are: it stays 66.65.
    EXPECT_DOUBLE_EQ(categories[2]["mean"].toDouble(), (33.3 + 100) / 2);
    EXPECT_DOUBLE_EQ(categories[2]["min"].toDouble(), 33.3);
    // Ann's 2 is counted, Bob's E is the excused one and Cy's blank the empty one.
    const QJsonObject quiz = stats["assignments"][2].toObject();
    EXPECT_EQ(quiz["counted"].toInt(), 1);
    EXPECT_EQ(quiz["excused"].toInt(), 1);
    EXPECT_EQ(quiz["empty"].toInt(), 1);

    // Uses the sheet file that classWithPolicy() built at the start of this test.
    EXPECT_FALSE(succeed({"stats", path("Math.qly"), "--no-policy"}).contains("categories"));
}

// The export's Percent, Grade and Rank are the policy's; empty for a
// student not graded yet.
TEST_F(PolicyCommandTest, ExportUnderThePolicy)
{
    const QString sheet = classWithPolicy();
    succeed({"export", sheet, "--out", path("out.csv")});
    // The scores are exported as they stand, dropped ones included: Ann's 4 for HW 2 is in its
    // column but not in her 11 of 16. Cy has 0 of 0 points and then three empty fields, not a
    // percentage of 0.
    EXPECT_EQ(fileBytes(path("out.csv")),
              "\xEF\xBB\xBF"
              "Student,Alias,HW 1,HW 2,Quiz 1,Test,Notes,Points Earned,Points Possible,Percent,"
              "Grade,Rank\r\n"
              "Points Possible,,10,10,3,3,5,,,,,\r\n"
              "Ann,A,8,4,2,1,5,11,16,60,E,2\r\n"
              "Bob,B,5,9.5,E,3,,13,13,100,A,1\r\n"
              "Cy,C,,,,,,0,0,,,\r\n");
}

// The reports print the policy's figures; report 3 adds its categories.
TEST_F(PolicyCommandTest, ReportsUnderThePolicy)
{
    const QString sheet = classWithPolicy();
    // Prints report 3 for student 1, Ann, and returns its lines. The time is fixed so that the
    // text does not change from run to run, and each call replaces ann.txt.
    const auto report = [&](const QStringList& options) {
        succeed(QStringList{"report", "3", sheet, "--option", "1", "--out", path("ann.txt"), "--at",
                            "2026-12-18T09:30:00"} +
                options);
        return QString::fromUtf8(fileBytes(path("ann.txt"))).split(u'\n');
    };
    const QStringList lines = report({});
    EXPECT_TRUE(lines.contains("Class Rank: 2 (out of 2 students)"));
    // Looks for the whole line, so the column spacing counts too; a line that is not found gives
    // -1, which the next check catches.
    const qsizetype total =
        lines.indexOf("Total:                        11    /  16    60 %     Grade: E");
    ASSERT_GE(total, 0);
    // The categories follow the total directly. A weight is shown as its share of all weights, 1
    // of 3 or 33.3 %, and the dropped score is listed with its points.
    EXPECT_EQ(
        lines.mid(total + 1, 5),
        (QStringList{"", "Homework                      8     /  10    80 %     Weight: 33.3 %",
                     "Quizzes                       2     /  3     66.6 %   Weight: 33.3 %",
                     "Tests                         1     /  3     33.3 %   Weight: 33.3 %",
                     "Dropped: HW 2 (4 / 10)"}));

    // The statistics' pages have a table of the categories.
    succeed({"report", "stats", sheet, "--out", path("stats.txt")});
    const QStringList stats = QString::fromUtf8(fileBytes(path("stats.txt"))).split(u'\n');
    const qsizetype heads = stats.indexOf(
        "Category                           Weight  Students  Mean    Median  Low     High");
    ASSERT_GE(heads, 0);
    // The Tests' mean of 66.65 is printed as 66.6%. Quizzes counts one student, the others two.
    EXPECT_EQ(
        stats.mid(heads + 1, 3),
        (QStringList{
            "Homework                           33.3 %  2         90%     90%     80%     100%",
            "Quizzes                            33.3 %  1         66.6%   66.6%   66.6%   66.6%",
            "Tests                              33.3 %  2         66.6%   66.6%   33.3%   100%"}));

    // By the designed figures blanks count as zero, so Cy is ranked as well, and Bob's missing
    // Notes costs him points: Ann's 20 of 31 is now the best result.
    const QStringList designed = report({"--no-policy"});
    EXPECT_TRUE(designed.contains("Class Rank: 1 (out of 3 students)"));
    EXPECT_FALSE(designed.join(u'\n').contains("Homework"));
}

} // namespace
