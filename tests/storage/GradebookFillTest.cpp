#include "GradebookFill.h"

#include "AssignmentHeads.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The names a head may stand for, whole head first, as the three learning
// systems wrap an assignment's name.
TEST(GradebookFillTest, HeadsStandForTheirNamesAndTheirWrappedNames)
{
    const struct
    {
        QString head;
        QStringList keys;
    } cases[] = {
        {u" Quiz 1 "_s, {u"quiz 1"_s}},
        {u"Quiz 1 (48213)"_s, {u"quiz 1 (48213)"_s, u"quiz 1"_s}},
        {u"Quiz 1 (4a)"_s, {u"quiz 1 (4a)"_s}},
        {u"Quiz 1 Points Grade <Numeric MaxPoints:10>"_s,
         {u"quiz 1 points grade <numeric maxpoints:10>"_s, u"quiz 1"_s}},
        {u"Bonus Points Grade Points Grade"_s,
         {u"bonus points grade points grade"_s, u"bonus points grade"_s, u"bonus"_s}},
        {u"Quiz: Quiz 1 (Real)"_s, {u"quiz: quiz 1 (real)"_s, u"quiz 1"_s}},
        {u"Assignment: Essay: draft (Real)"_s,
         {u"assignment: essay: draft (real)"_s, u"essay: draft"_s}},
        {u"Quiz: Quiz 1 (Letter)"_s, {u"quiz: quiz 1 (letter)"_s}},
        {u"'=Lab"_s, {u"=lab"_s}}, // the formula guard of our own export
    };
    for (const auto& c : cases)
        EXPECT_EQ(assignmentKeysOfHead(c.head), c.keys) << c.head.toStdString();
    EXPECT_EQ(pointsInHead(u"Quiz 1 Points Grade <Numeric MaxPoints:12.5 Weight:1>"_s), u"12.5"_s);
    EXPECT_EQ(pointsInHead(u"Quiz 1 (48213)"_s), std::nullopt);
}

GradeSheet quizzes()
{
    GradeSheet sheet;
    sheet.appendAssignment(u"Quiz"_s, 10);
    sheet.appendAssignment(u"Quiz"_s, 5);
    sheet.appendAssignment(u"Quiz (2019)"_s, 20);
    sheet.appendStudent(u"Lee, Ann"_s, QString());
    return sheet;
}

// The k-th head of a name is the sheet's k-th assignment of that name; a
// head that is an assignment's whole name is that assignment, wrapped or
// not. The point values the file gives are compared with the assignments'.
TEST(GradebookFillTest, ColumnsTakeTheAssignmentsOfTheirNamesInTurn)
{
    const QByteArray file = "Student,Quiz (1),Quiz (2019),Quiz: Quiz (Real),"
                            "Quiz Points Grade <Numeric MaxPoints:7>\r\n"
                            "Points Possible,10,25,,\r\n"
                            "Ann Lee,,,,\r\n";
    FillPlan plan;
    QString error;
    ASSERT_TRUE(planFill(file, quizzes(), Roster(), FillOptions(), plan, &error))
        << error.toStdString();
    ASSERT_EQ(plan.columns.size(), 3u);
    EXPECT_EQ(plan.columns[0].head, u"Quiz (1)"_s);
    EXPECT_EQ(plan.columns[0].assignment, 0);
    EXPECT_EQ(plan.columns[1].head, u"Quiz (2019)"_s);
    EXPECT_EQ(plan.columns[1].assignment, 2);
    EXPECT_EQ(plan.columns[2].head, u"Quiz: Quiz (Real)"_s);
    EXPECT_EQ(plan.columns[2].assignment, 1);
    EXPECT_TRUE(plan.assignmentsNotInFile.isEmpty());

    // 25 on the Points Possible line for a 20-point assignment; 10 for the
    // 10-point one is no difference.
    ASSERT_EQ(plan.pointsDiffer.size(), 1u);
    EXPECT_EQ(plan.pointsDiffer[0].head, u"Quiz (2019)"_s);
    EXPECT_EQ(plan.pointsDiffer[0].assignment, 2);
    EXPECT_EQ(plan.pointsDiffer[0].filePoints, u"25"_s);

    // Without a Points Possible line, the head's MaxPoints is the point value.
    ASSERT_TRUE(planFill("Student,Quiz Points Grade <Numeric MaxPoints:7>\nAnn Lee,\n", quizzes(),
                         Roster(), FillOptions(), plan, &error));
    ASSERT_EQ(plan.pointsDiffer.size(), 1u);
    EXPECT_EQ(plan.pointsDiffer[0].filePoints, u"7"_s);
    EXPECT_EQ(plan.assignmentsNotInFile, (QStringList{u"Quiz"_s, u"Quiz (2019)"_s}));
}

// On a sheet with school IDs a line's ID finds its student; failing that,
// its name does, unless the student of that name has another ID.
TEST(GradebookFillTest, LinesFindTheirStudentsByIdThenByName)
{
    GradeSheet sheet;
    sheet.appendAssignment(u"Quiz"_s, 10);
    for (const QString& name : {u"Adams, Kim"_s, u"Baker, Amy"_s, u"Cole, Ray"_s, u"Cole, Ray"_s})
        sheet.appendStudent(name, QString());
    for (int s = 0; s < 4; ++s)
        sheet.setScore(0, s, ScoreCell::whole(qint16(s + 1)));
    const Roster roster({{u"Adams, Kim"_s, QString(), {u"S1"_s, QString()}},
                         {u"Baker, Amy"_s, QString(), {u"S2"_s, QString()}},
                         {u"Cole, Ray"_s, QString(), {u"S3"_s, QString()}}});
    const QByteArray file = "Name,ID,Quiz\n"
                            "Someone Else, s1 ,\n" // Kim, by her ID
                            "Amy Baker,S9,\n"      // Amy has S2: not her
                            "Ray Cole,S7,\n"       // the one Ray without an ID
                            "Ray Cole,,\n";        // two Rays: which?
    FillPlan plan;
    QString error;
    ASSERT_TRUE(planFill(file, sheet, roster, FillOptions(), plan, &error)) << error.toStdString();
    EXPECT_EQ(plan.filledBytes, "Name,ID,Quiz\n"
                                "Someone Else, s1 ,1\n"
                                "Amy Baker,S9,\n"
                                "Ray Cole,S7,4\n"
                                "Ray Cole,,\n");
    ASSERT_EQ(plan.linesNotMatched.size(), 2u);
    EXPECT_EQ(plan.linesNotMatched[0].line, 3);
    EXPECT_EQ(
        plan.linesNotMatched[0].reason,
        u"the student named \u201cAmy Baker\u201d has another school ID than \u201cS9\u201d"_s);
    EXPECT_EQ(plan.linesNotMatched[1].line, 5);
    EXPECT_EQ(plan.linesNotMatched[1].reason,
              u"2 students of the sheet are named \u201cRay Cole\u201d, and the line gives no ID "
              u"to tell which"_s);
    EXPECT_EQ(plan.studentsNotInFile, (QStringList{u"Baker, Amy"_s, u"Cole, Ray"_s}));
}

} // namespace
