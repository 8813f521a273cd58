#include "FigureUpdate.h"

#include "GradeCalculation.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <sstream>

namespace {

// The figures as their bits: doubles compare by their bit patterns, so that a
// sum taken in another order (or a -0 for a 0) shows as a difference.
std::string bitsOf(const SheetFigures& f)
{
    std::ostringstream out;
    const auto number = [&out](double value) { out << std::bit_cast<quint64>(value) << ' '; };
    for (const StudentFigures& s : f.students)
        out << s.pointsEarned << ' ' << s.pointsPossible << ' ' << s.perMille << ' '
            << s.percentage.toStdString() << ' ' << s.letterGrade.toStdString() << ' ' << s.rank
            << '\n';
    for (const QString& p : f.sortedPercentages)
        out << p.toStdString() << ' ';
    out << '\n';
    if (f.classAverage)
        number(*f.classAverage);
    out << f.classAverageCaption.toStdString() << '\n';
    for (const std::optional<int>& average : f.columnAverages)
        out << (average ? std::to_string(*average) : "none") << ' ';
    out << f.classLetterGrade.toStdString() << '\n';
    for (const AssignmentFigures& a : f.assignments) {
        number(a.average);
        number(a.percent);
    }
    return out.str();
}

// A cell of any kind the sheet holds: typed scores with fractions that sum
// inexactly, excused, texts with and without a number, empty cells, and
// whole numbers large enough for the totals to leave additions out.
ScoreCell randomCell(std::mt19937& random)
{
    const int value = int(random() % 12);
    switch (random() % 10) {
    case 0:
        return ScoreCell();
    case 1:
        return ScoreCell::text(QStringLiteral("E"));
    case 2:
        return ScoreCell::text(QStringLiteral("%1.4").arg(value));
    case 3:
        return ScoreCell::text(QStringLiteral("abc"));
    case 4:
        return ScoreCell::real(value / 3.0);
    case 5:
        return ScoreCell::whole(random() % 2 ? 32767 : -20000);
    case 6:
        return ScoreCell::text(QStringLiteral("7 pts"));
    default:
        return ScoreCell::whole(qint16(value));
    }
}

GradeSheet randomSheet(std::mt19937& random, int students, int assignments)
{
    GradeSheet sheet;
    for (int a = 0; a < assignments; ++a)
        sheet.appendAssignment(QStringLiteral("A%1").arg(a), qint16(a % 5 == 4 ? 0 : 3 + a));
    for (int s = 0; s < students; ++s) {
        sheet.appendStudent(QStringLiteral("S%1").arg(s), QString());
        for (int a = 0; a < assignments; ++a)
            sheet.setScore(a, s, randomCell(random));
    }
    return sheet;
}

} // namespace

// After every change of a long random sequence (one cell, or a few at once,
// as an undone joined step sets them), the figures brought up to date for
// the changed cells are the figures of a whole recalculation, bit for bit.
TEST(FigureUpdate, EqualsTheWholeRecalculationAfterEveryChange)
{
    GradingScale roundingUp;
    roundingUp.roundUp = QStringLiteral("0.5");
    const struct
    {
        const char* intent;
        int students, assignments;
        GradingScale scale;
    } cases[] = {
        {"one student", 1, 4, GradingScale()},
        {"two students, rounding up", 2, 3, roundingUp},
        {"a class", 40, 12, GradingScale()},
        {"a class, one assignment", 150, 1, roundingUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        std::mt19937 random(20261219);
        GradeSheet sheet = randomSheet(random, c.students, c.assignments);
        SheetFigures figures = recalcSheet(sheet, c.scale);
        for (int change = 0; change < 1500; ++change) {
            const quint64 before = sheet.contentStamp();
            const int cells = random() % 4 == 0 ? 1 + int(random() % 3) : 1;
            for (int i = 0; i < cells; ++i)
                sheet.setScore(int(random() % unsigned(c.assignments)),
                               int(random() % unsigned(c.students)), randomCell(random));
            const std::optional<GradeSheet::ChangedCells> changed = sheet.cellsChangedSince(before);
            ASSERT_TRUE(changed);

            updateFiguresForCells(sheet, c.scale, figures, *changed);

            ASSERT_EQ(bitsOf(figures), bitsOf(recalcSheet(sheet, c.scale))) << "change " << change;
        }
    }
}

// Figures of another shape cannot be brought up to date cell by cell: they
// are worked out whole.
TEST(FigureUpdate, FiguresOfAnotherShapeAreWorkedOutWhole)
{
    std::mt19937 random(7);
    GradeSheet sheet = randomSheet(random, 5, 3);
    SheetFigures figures = recalcSheet(randomSheet(random, 4, 3), GradingScale());

    updateFiguresForCells(sheet, GradingScale(), figures, {{0, 0}});

    EXPECT_EQ(bitsOf(figures), bitsOf(recalcSheet(sheet, GradingScale())));
}
