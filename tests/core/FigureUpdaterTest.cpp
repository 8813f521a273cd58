#include "FigureUpdater.h"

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
// exactly or not, excused, texts with and without a number, empty cells,
// whole numbers large enough for the totals to leave additions out, and a
// leading value too large to be summed exactly. The cells that sum
// inexactly come one time in `unevenOdds`.
ScoreCell randomCell(std::mt19937& random, unsigned unevenOdds)
{
    const int value = int(random() % 12);
    if (random() % unevenOdds == 0) {
        switch (random() % 3) {
        case 0:
            return ScoreCell::text(QStringLiteral("%1.4").arg(value));
        case 1:
            return ScoreCell::real(value / 3.0);
        default:
            return ScoreCell::text(QStringLiteral("2e6"));
        }
    }
    switch (random() % 9) {
    case 0:
        return ScoreCell();
    case 1:
        return ScoreCell::text(QStringLiteral("E"));
    case 2:
        return ScoreCell::text(QStringLiteral("abc"));
    case 3:
        return ScoreCell::whole(random() % 2 ? 32767 : -20000);
    case 4:
        return ScoreCell::text(QStringLiteral("7 pts"));
    case 5:
        return ScoreCell::real(value + 0.25);
    default:
        return ScoreCell::whole(qint16(value));
    }
}

GradeSheet randomSheet(std::mt19937& random, int students, int assignments, unsigned unevenOdds)
{
    GradeSheet sheet;
    for (int a = 0; a < assignments; ++a)
        sheet.appendAssignment(QStringLiteral("A%1").arg(a), qint16(a % 5 == 4 ? 0 : 3 + a));
    for (int s = 0; s < students; ++s) {
        sheet.appendStudent(QStringLiteral("S%1").arg(s), QString());
        for (int a = 0; a < assignments; ++a)
            sheet.setScore(a, s, randomCell(random, unevenOdds));
    }
    return sheet;
}

} // namespace

// After every change of a long random sequence (one cell, or a few at once,
// as an undone joined step sets them), the figures brought up to date for
// the changed cells are the figures of a whole recalculation, bit for bit;
// now and then the figures are worked out whole in between, as after a
// change of more than cells.
TEST(FigureUpdater, EqualsTheWholeRecalculationAfterEveryChange)
{
    GradingScale roundingUp;
    roundingUp.roundUp = QStringLiteral("0.5");
    const struct
    {
        const char* intent;
        int students, assignments;
        GradingScale scale;
        unsigned unevenOdds;
    } cases[] = {
        {"one student", 1, 4, GradingScale(), 4},
        {"two students, rounding up", 2, 3, roundingUp, 4},
        {"a class, now and then an uneven score", 40, 12, GradingScale(), 300},
        {"a class of uneven scores", 40, 12, GradingScale(), 3},
        {"a class, one assignment", 150, 1, roundingUp, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        std::mt19937 random(20261219);
        GradeSheet sheet = randomSheet(random, c.students, c.assignments, c.unevenOdds);
        FigureUpdater updater;
        SheetFigures figures = recalcSheet(sheet, c.scale);
        quint64 stamp = sheet.contentStamp();
        for (int change = 0; change < 1500; ++change) {
            if (change % 400 == 399) {
                figures = recalcSheet(sheet, c.scale);
                stamp = sheet.contentStamp();
            }
            const int cells = random() % 4 == 0 ? 1 + int(random() % 3) : 1;
            for (int i = 0; i < cells; ++i)
                sheet.setScore(int(random() % unsigned(c.assignments)),
                               int(random() % unsigned(c.students)),
                               randomCell(random, c.unevenOdds));

            ASSERT_TRUE(updater.update(sheet, c.scale, figures, stamp));
            stamp = sheet.contentStamp();

            ASSERT_EQ(bitsOf(figures), bitsOf(recalcSheet(sheet, c.scale))) << "change " << change;
        }
    }
}

// Anything but a few cells, and figures of another shape, are not brought up
// to date: they are left to be worked out whole.
TEST(FigureUpdater, LeavesAnythingButAFewCellsToTheWholeRecalculation)
{
    const struct
    {
        const char* intent;
        void (*change)(GradeSheet&);
    } cases[] = {
        {"a student added",
         [](GradeSheet& sheet) { sheet.appendStudent(QStringLiteral("New"), QString()); }},
        {"a point value", [](GradeSheet& sheet) { sheet.setAssignmentValue(0, 99); }},
        {"more cells than are told apart",
         [](GradeSheet& sheet) {
             for (int s = 0; s <= GradeSheet::trackedCells; ++s)
                 sheet.setScore(0, s, ScoreCell::whole(1));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        std::mt19937 random(7);
        GradeSheet sheet = randomSheet(random, 12, 3, 4);
        SheetFigures figures = recalcSheet(sheet, GradingScale());
        const quint64 stamp = sheet.contentStamp();
        const SheetFigures before = figures;
        c.change(sheet);

        EXPECT_FALSE(FigureUpdater().update(sheet, GradingScale(), figures, stamp));
        EXPECT_EQ(bitsOf(figures), bitsOf(before));
    }

    std::mt19937 random(7);
    GradeSheet sheet = randomSheet(random, 5, 3, 4);
    SheetFigures other = recalcSheet(randomSheet(random, 4, 3, 4), GradingScale());
    const quint64 stamp = sheet.contentStamp();
    sheet.setScore(0, 0, ScoreCell::whole(1));
    EXPECT_FALSE(FigureUpdater().update(sheet, GradingScale(), other, stamp))
        << "figures of another shape";
}
