#include "GradeImport.h"

#include "Roster.h"

#include <gtest/gtest.h>

namespace {

// The kind and value a field of an import file is stored as.
TEST(GradeImportTest, FieldsBecomeCellsOfTheirKind)
{
    struct Case
    {
        const char* field;
        bool decimalComma;
        ScoreCell cell;
    };
    const Case cases[] = {
        {"8", false, ScoreCell::whole(8)},
        {" 8 ", false, ScoreCell::whole(8)},
        {"8.0", false, ScoreCell::whole(8)}, // a whole number, however written
        {"-32768", false, ScoreCell::whole(-32768)},
        {"32768", false, ScoreCell::real(32768)}, // beyond 16 bits: a real number
        {"-0", false, ScoreCell::whole(0)},
        {"7.25", false, ScoreCell::real(7.25)}, // never rounded
        {"0.30000000000000004", false, ScoreCell::real(0.30000000000000004)},
        {"7,25", true, ScoreCell::real(7.25)},
        {"7,25", false, ScoreCell::text(QStringLiteral("7,25"))},
        {"1e2", false, ScoreCell::text(QStringLiteral("1e2"))}, // only plain decimals are numbers
        {"e", false, ScoreCell::text(QStringLiteral("E"))},
        {" E", false, ScoreCell::text(QStringLiteral("E"))},
        {"absent ", false, ScoreCell::text(QStringLiteral("absent"))},
        {"'-3", false, ScoreCell::text(QStringLiteral("-3"))}, // the guard marks a text
        {"'=1+1", false, ScoreCell::text(QStringLiteral("=1+1"))},
        {"'7", false, ScoreCell::text(QStringLiteral("'7"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const ScoreCell cell = importedCell(QString::fromUtf8(c.field), c.decimalComma);
        EXPECT_EQ(cell.kind(), c.cell.kind());
        EXPECT_EQ(cell, c.cell) << cell.displayText().toStdString();
    }
    // Digits too many for a double are no number.
    const QString huge(400, u'9');
    EXPECT_EQ(importedCell(huge, false), ScoreCell::text(huge));
}

} // namespace

namespace {

// A file of many lines: the plan is the one of its lines taken one after the
// other, its writes, changes and refusals in the order of the lines.
TEST(GradeImportTest, AFileOfManyLinesIsPlannedAsItsLinesInOrder)
{
    const int students = 20000;
    GradeSheet sheet;
    sheet.appendAssignment(QStringLiteral("Quiz"), 10);
    sheet.appendAssignment(QStringLiteral("Test"), 10);
    QByteArray csv = "Student,Quiz,Test\r\n";
    struct Write
    {
        int student = 0;
        int assignment = 0;
        ScoreCell cell;
    };
    std::vector<Write> writes;
    std::vector<int> refusedLines;
    for (int s = 0; s < students; ++s) {
        sheet.appendStudent(QStringLiteral("S%1").arg(s, 5, 10, QLatin1Char('0')), QString());
        sheet.setScore(0, s, ScoreCell::whole(qint16(s % 5)));
        sheet.setScore(1, s, ScoreCell::whole(1));
        const int quiz = s % 7;
        const bool tooLong = s % 997 == 0;
        csv += sheet.studentName(s).toLatin1() + ',' + QByteArray::number(quiz) + ',' +
               (tooLong ? QByteArray(130, 'x') : QByteArray("1")) + "\r\n";
        if (quiz != s % 5)
            writes.push_back({s, 0, ScoreCell::whole(qint16(quiz))});
        if (tooLong)
            refusedLines.push_back(s + 2);
    }
    auto table = std::make_shared<Csv::Table>();
    QString error;
    ASSERT_TRUE(Csv::readTable(csv, *table, &error)) << error.toStdString();
    ImportPlan plan;

    ASSERT_TRUE(planImport(sheet, Roster(), table, plan, &error)) << error.toStdString();

    std::vector<Write> planned;
    forEachImportedCell(sheet, plan, [&](int student, int assignment, const ScoreCell& cell) {
        planned.push_back({student, assignment, cell});
    });
    ASSERT_EQ(planned.size(), writes.size());
    ASSERT_EQ(plan.scoresChanged.size(), writes.size());
    for (size_t w = 0; w < writes.size(); ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(planned[w].student, writes[w].student);
        EXPECT_EQ(planned[w].assignment, writes[w].assignment);
        EXPECT_EQ(planned[w].cell, writes[w].cell);
        EXPECT_EQ(plan.scoresChanged[w].student, sheet.studentName(writes[w].student));
    }
    EXPECT_EQ(plan.scoresSet, int(writes.size()));
    ASSERT_EQ(plan.refused.size(), refusedLines.size());
    for (size_t r = 0; r < refusedLines.size(); ++r)
        EXPECT_EQ(plan.refused[r].line, refusedLines[r]);
}

// Which first fields make a line the Points Possible line, whose values are
// a new assignment's point value rather than a student's scores: the words
// in any case, blanks around them, a formula guard taken off; the same in a
// line with characters beyond ASCII.
TEST(GradeImportTest, ThePointsPossibleLineIsToldByItsFirstField)
{
    struct Case
    {
        const char* field;
        bool pointsLine;
    };
    const Case cases[] = {
        {"Points Possible", true},
        {"  POINTS possible\t", true},
        {"\"Points Possible\"", true},
        {"Points Possible\xC2\xA0", true}, // a no-break space is a blank too
        {"'Points Possible", false},       // a guard only before a formula's start
        {"'=Points Possible", false},
        {"Points  Possible", false},
        {"Points Possibl\xC3\xA9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        GradeSheet sheet;
        const QByteArray csv = QByteArray("Student,Quiz\r\n") + c.field + ",10\r\nAnn,7\r\n";
        auto table = std::make_shared<Csv::Table>();
        QString error;
        ASSERT_TRUE(Csv::readTable(csv, *table, &error)) << error.toStdString();
        ImportPlan plan;
        ASSERT_TRUE(planImport(sheet, Roster(), table, plan, &error)) << error.toStdString();
        if (c.pointsLine) {
            ASSERT_EQ(plan.newAssignments.size(), 1u);
            EXPECT_EQ(plan.newAssignments[0].value, 10);
            EXPECT_EQ(plan.newStudents.size(), 1u);
        } else {
            // Without a point value the column is left out, and the line is
            // a student's.
            EXPECT_TRUE(plan.newAssignments.empty());
            EXPECT_EQ(plan.newStudents.size(), 2u);
        }
    }
}

} // namespace
