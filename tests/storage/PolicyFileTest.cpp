/*
 * Checks the grading policy kept as JSON beside a sheet, from the inside out. decodePolicy and
 * encodePolicy are tested on bytes alone, then readPolicyFile, which adds the size limit, the
 * kinds of file and a state of Absent, Read or Refused, then writePolicyFile, which saves a policy
 * or clears its file away. A refusal gives no policy and puts its reason in an error text, and
 * readPolicyFile hands on the decoder's reason unchanged. The tests that need files each work in a
 * temporary folder of their own.
 */
#include "PolicyFile.h"

#include "FileBytes.h"
#include "FileNodes.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns the reason decodePolicy gives, after checking that it gave no policy. The check is an
// EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value; when it
// fails, the JSON is printed and the caller still gets the error text to compare.
QString refusalOf(const char* json)
{
    QString error;
    const std::optional<GradingPolicy> policy = decodePolicy(QByteArray(json), &error);
    EXPECT_FALSE(policy.has_value()) << json;
    return error;
}

} // namespace

// Every key, and the optional ones left out.
TEST(PolicyFile, ReadsEveryKey)
{
    QString error;
    // The weight 30.0 passes as a whole number, and the entry for "HW 1" finds the category
    // "Homework" although it writes it in lower case.
    const std::optional<GradingPolicy> policy = decodePolicy(R"({
        "blanks": "notGraded",
        "categories": [ { "name": "Homework", "weight": 20, "dropLowest": 1 },
                        { "name": "Quizzes", "weight": 30.0 },
                        { "name": "Straße", "weight": 50 } ],
        "assignments": [ { "name": "HW 1", "category": "homework" },
                         { "name": " Quiz 1", "category": "Quizzes" } ] })",
                                                             &error);
    ASSERT_TRUE(policy.has_value()) << error.toStdString();
    // Texts are kept as the file has them: the entry keeps its own spelling "homework" and " Quiz
    // 1" its leading blank. A dropLowest left out reads as 0.
    GradingPolicy expected;
    expected.blanks = BlankCells::NotGraded;
    expected.categories = {
        {"Homework", 20, 1}, {"Quizzes", 30, 0}, {QString::fromUtf8("Straße"), 50, 0}};
    expected.assignments = {{"HW 1", "homework"}, {" Quiz 1", "Quizzes"}};
    EXPECT_EQ(*policy, expected);
    EXPECT_TRUE(policy->isWeighted());

    // An empty object is a valid policy equal to the default one. That it changes no figures
    // matters to writePolicyFile, which removes the file for such a policy instead of writing it.
    const std::optional<GradingPolicy> empty = decodePolicy("{}", &error);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, GradingPolicy());
    EXPECT_FALSE(empty->changesFigures());
    // A byte-order mark is no part of the JSON.
    EXPECT_TRUE(decodePolicy("\xef\xbb\xbf{\"blanks\": \"zero\"}", &error).has_value());
}

// Each refusal names what is wrong, and nothing of the file is used.
TEST(PolicyFile, RefusesTheWholeFile)
{
    // The rows sit just past the limits where there is one: 9 categories for at most 8, a name of
    // 41 characters for at most 40, a weight of 1001 for at most 1000, 100 dropped scores for at
    // most 99. Names are compared without regard to case, so "Quiz" and "QUIZ" clash, and the
    // message quotes the later spelling. A null weight is refused, not taken as left out. The
    // weight 1e300 fits no integer type, so its range has to be checked before any conversion.
    const struct
    {
        const char* json;
        const char* reason;
    } cases[] = {
        {"", "it is empty"},
        {"[]", "it is not a JSON object"},
        {R"({"Blanks": "zero"})", "it has a key “Blanks” that a grading policy cannot have"},
        {R"({"blanks": "empty"})", "“blanks” is neither “zero” nor “notGraded”"},
        {R"({"blanks": null})", "“blanks” is neither “zero” nor “notGraded”"},
        {R"({"categories": {}})", "“categories” is not a list"},
        {R"({"assignments": "HW"})", "“assignments” is not a list"},
        {R"({"categories": [{"name": "1"}, {"name": "2"}, {"name": "3"}, {"name": "4"},
                            {"name": "5"}, {"name": "6"}, {"name": "7"}, {"name": "8"},
                            {"name": "9"}]})",
         "it has 9 categories; a policy has at most 8"},
        {R"({"categories": ["HW"]})", "category 1 is not an object"},
        {R"({"categories": [{"weight": 1}]})", "category 1 has no name (a text)"},
        {R"({"categories": [{"name": 7}]})", "category 1 has no name (a text)"},
        {R"({"categories": [{"name": "HW", "colour": "red"}]})",
         "category 1 has a key “colour” that a category cannot have"},
        {R"({"categories": [{"name": ""}]})", "category 1 has an empty name"},
        {R"({"categories": [{"name": "   "}]})", "the name of category 1 is nothing but blanks"},
        {R"({"categories": [{"name": "01234567890123456789012345678901234567890"}]})",
         "the name of category 1 is longer than 40 characters"},
        {R"({"categories": [{"name": "HW\t1"}]})",
         "the name of category 1 holds a control character"},
        {R"({"categories": [{"name": "HW\u0085"}]})",
         "the name of category 1 holds a control character"},
        {R"({"categories": [{"name": "HW\ud800"}]})",
         "the name of category 1 holds half of a character"},
        {R"({"categories": [{"name": "Quiz"}, {"name": "QUIZ"}]})",
         "categories 1 and 2 have the same name, “QUIZ”"},
        {R"({"categories": [{"name": "HW", "weight": 20.5}]})",
         "the weight of category 1 (“HW”) is not a whole number from 0 to 1000"},
        {R"({"categories": [{"name": "HW", "weight": 1001}]})",
         "the weight of category 1 (“HW”) is not a whole number from 0 to 1000"},
        {R"({"categories": [{"name": "HW", "weight": -1}]})",
         "the weight of category 1 (“HW”) is not a whole number from 0 to 1000"},
        {R"({"categories": [{"name": "HW", "weight": "20"}]})",
         "the weight of category 1 (“HW”) is not a whole number from 0 to 1000"},
        {R"({"categories": [{"name": "HW", "weight": 1e300}]})",
         "the weight of category 1 (“HW”) is not a whole number from 0 to 1000"},
        {R"({"categories": [{"name": "HW", "weight": null}]})",
         "the weight of category 1 (“HW”) is not a whole number from 0 to 1000"},
        {R"({"categories": [{"name": "HW", "dropLowest": 100}]})",
         "the number of lowest scores that category 1 (“HW”) drops is not a whole number from 0 "
         "to 99"},
        {R"({"categories": [{"name": "HW", "dropLowest": true}]})",
         "the number of lowest scores that category 1 (“HW”) drops is not a whole number from 0 "
         "to 99"},
        {R"({"categories": [{"name": "HW", "weight": 1}, {"name": "Quiz"}]})",
         "category 1 (“HW”) has a weight but category 2 (“Quiz”) has none: either every category "
         "has a weight or none has"},
        {R"({"categories": [{"name": "HW"}, {"name": "Quiz", "weight": 1}]})",
         "category 2 (“Quiz”) has a weight but category 1 (“HW”) has none: either every category "
         "has a weight or none has"},
        {R"({"categories": [{"name": "HW", "weight": 0}, {"name": "Quiz", "weight": 0}]})",
         "the weights of the categories add up to 0"},
        {R"({"assignments": [["HW 1"]]})", "assignment entry 1 is not an object"},
        {R"({"assignments": [{"name": "HW 1"}]})", "assignment entry 1 has no category (a text)"},
        {R"({"assignments": [{"category": "HW"}]})", "assignment entry 1 has no name (a text)"},
        {R"({"categories": [{"name": "HW"}],
             "assignments": [{"name": "HW 1", "category": "HW", "weight": 2}]})",
         "assignment entry 1 has a key “weight” that an entry cannot have"},
        {R"({"categories": [{"name": "HW"}],
             "assignments": [{"name": "HW 1", "category": "HW"}, {"name": "L", "category": "Lab"}]})",
         "assignment entry 2 (“L”) names the category “Lab”, which the policy does not have"},
        {R"({"assignments": [{"name": "HW 1", "category": "HW"}]})",
         "assignment entry 1 (“HW 1”) names the category “HW”, which the policy does not have"},
    };
    // toStdString gives UTF-8, so the curly quotes of the reasons compare byte for byte with those
    // in the table. A change of wording in the decoder has to be made here too.
    for (const auto& c : cases)
        EXPECT_EQ(refusalOf(c.json).toStdString(), c.reason) << c.json;

    // What is wrong with text that is no JSON is in the parser's words.
    for (const char* json : {"{\"blanks\": \"zero\"", "{\"categories\": [{\"name\": \"a\xff\"}]}",
                             "{} {}", "{\"blanks\": \"zero\",}"})
        EXPECT_TRUE(refusalOf(json).startsWith(QStringLiteral("it is not UTF-8 JSON: "))) << json;
}

// The file beside a sheet: a missing one is no policy; anything but a
// regular file, or one too large, is refused without waiting on it.
TEST(PolicyFile, ReadsRegularFilesOnly)
{
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    using State = PolicyFileState;

    EXPECT_EQ(readPolicyFile(path("none.policy.json")).state, State::Absent);

    writeFileBytes(path("good.policy.json"), R"({"blanks": "notGraded"})");
    const PolicyFileRead good = readPolicyFile(path("good.policy.json"));
    // An ASSERT, since the next line dereferences the policy, which is there only after a
    // successful read.
    ASSERT_EQ(good.state, State::Read);
    EXPECT_EQ(good.policy->blanks, BlankCells::NotGraded);

    writeFileBytes(path("bad.policy.json"), R"({"blanks": 0})");
    const PolicyFileRead bad = readPolicyFile(path("bad.policy.json"));
    EXPECT_EQ(bad.state, State::Refused);
    EXPECT_FALSE(bad.policy.has_value());
    EXPECT_EQ(bad.error, QStringLiteral("“blanks” is neither “zero” nor “notGraded”"));

    // Spaces after the object count towards the size, as any byte does.
    QByteArray huge = "{}";
    // The 2 bytes of "{}" and maxPolicyFileBytes - 1 spaces make one byte more than the limit.
    huge.append(QByteArray(maxPolicyFileBytes - 1, ' '));
    writeFileBytes(path("huge.policy.json"), huge);
    const PolicyFileRead tooLarge = readPolicyFile(path("huge.policy.json"));
    EXPECT_EQ(tooLarge.state, State::Refused);
    EXPECT_EQ(tooLarge.error,
              QStringLiteral("it is larger than 32 MiB, more than any grading policy needs"));
    // Now the file is exactly maxPolicyFileBytes long, and the limit itself is still allowed.
    huge.chop(1);
    writeFileBytes(path("huge.policy.json"), huge);
    EXPECT_EQ(readPolicyFile(path("huge.policy.json")).state, State::Read);

    // Nothing writes to this FIFO, so a reader that simply opened it would hang the test instead
    // of failing it.
    ASSERT_TRUE(FileNodes::makeFifo(path("fifo.policy.json")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.policy.json")));
    // makeLink takes the target first and the link's own path second. Nothing named "gone" is ever
    // created, so this link leads nowhere.
    ASSERT_TRUE(FileNodes::makeLink(path("gone"), path("dangling.policy.json")));
    ASSERT_TRUE(FileNodes::makeLink(path("good.policy.json"), path("link.policy.json")));
    for (const char* name : {"fifo.policy.json", "folder.policy.json"}) {
        const PolicyFileRead read = readPolicyFile(path(name));
        EXPECT_EQ(read.state, State::Refused) << name;
        EXPECT_EQ(read.error, QStringLiteral("it is not a regular file")) << name;
    }
    // A dangling link is Refused, not Absent: the name is taken, so it does not pass for a sheet
    // without a policy. A link to a regular file is followed and read.
    EXPECT_EQ(readPolicyFile(path("dangling.policy.json")).state, State::Refused);
    EXPECT_EQ(readPolicyFile(path("link.policy.json")).state, State::Read);
}

// What Save writes reads back as the same policy, whatever its texts hold
// (a name starting with U+FEFF, which Qt's reader would otherwise drop);
// the defaults are left out of the file.
TEST(PolicyFile, WritesWhatItReadsBack)
{
    // The values sit at the edges of what decodePolicy accepts: a weight of 0 is allowed as long
    // as the sum is not 0 (here 20 + 30 + 0 = 50), 99 is the largest drop count, and the quotes
    // inside a name have to be escaped in the JSON.
    GradingPolicy weighted;
    weighted.blanks = BlankCells::NotGraded;
    weighted.categories = {{QStringLiteral("Homework"), 20, 1},
                           {QString::fromUtf8("\xEF\xBB\xBFQuizzes \"1\""), 30, 0},
                           {QString::fromUtf8("Straße"), 0, 99}};
    weighted.assignments = {{QStringLiteral("HW 1"), QStringLiteral("homework")},
                            {QString::fromUtf8("\xEF\xBB\xBFQuiz"), QStringLiteral("Straße")}};
    GradingPolicy points;
    // std::nullopt is a category without a weight, which is not the same as a weight of 0: a
    // policy whose only weights are 0 would be refused on reading.
    points.categories = {{QStringLiteral("Work"), std::nullopt, 0}};
    for (const GradingPolicy& policy : {weighted, points}) {
        QString error;
        const std::optional<GradingPolicy> read = decodePolicy(encodePolicy(policy), &error);
        ASSERT_TRUE(read.has_value()) << error.toStdString();
        EXPECT_EQ(*read, policy);
    }
    // simplified() turns each run of white space into one blank, so the line breaks and
    // indentation of the output are not fixed here. What is fixed is that default blanks, a
    // missing weight, a drop count of 0 and an empty assignment list leave no key behind.
    EXPECT_EQ(QString::fromUtf8(encodePolicy(points)).simplified(),
              QStringLiteral("{ \"categories\": [ { \"name\": \"Work\" } ] }"));
}

// A policy that changes figures is saved; none, or one that changes
// nothing, removes the file or a link of that name (never what it points
// to), and leaves anything else of that name alone.
TEST(PolicyFile, SavesAPolicyOrRemovesTheFileNoLongerNeeded)
{
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    GradingPolicy notGraded;
    notGraded.blanks = BlankCells::NotGraded;
    QString error;

    ASSERT_TRUE(writePolicyFile(path("Math.policy.json"), notGraded, &error));
    EXPECT_EQ(readPolicyFile(path("Math.policy.json")).policy, notGraded);
    // The default policy deletes the file just written, so no "{}" is left beside the sheet.
    EXPECT_TRUE(writePolicyFile(path("Math.policy.json"), GradingPolicy(), &error));
    EXPECT_FALSE(QFileInfo::exists(path("Math.policy.json")));
    // The file is already gone, and having nothing to remove counts as success.
    EXPECT_TRUE(writePolicyFile(path("Math.policy.json"), std::nullopt, &error));

    writeFileBytes(path("target.json"), "{}");
    ASSERT_TRUE(FileNodes::makeLink(path("target.json"), path("Link.policy.json")));
    EXPECT_TRUE(writePolicyFile(path("Link.policy.json"), std::nullopt, &error));
    // QFileInfo::exists follows links and could not tell a dangling link from none, so the name
    // itself is looked up; a default Node means that nothing has it.
    EXPECT_EQ(FileNodes::nodeAt(path("Link.policy.json")), FileNodes::Node());
    EXPECT_EQ(fileBytes(path("target.json")), "{}");

    ASSERT_TRUE(FileNodes::makeFifo(path("Fifo.policy.json")));
    // Removal succeeds here although the FIFO stays: with no policy to keep, there is nothing to
    // lose.
    EXPECT_TRUE(writePolicyFile(path("Fifo.policy.json"), std::nullopt, &error));
    EXPECT_EQ(FileNodes::nodeAt(path("Fifo.policy.json")).kind, mode_t(S_IFIFO));
    // With a policy to save, the same FIFO is a failure, because the policy would not be stored.
    // The reason is worded as readPolicyFile words it.
    EXPECT_FALSE(writePolicyFile(path("Fifo.policy.json"), notGraded, &error));
    EXPECT_EQ(error, QStringLiteral("it is not a regular file"));
}
