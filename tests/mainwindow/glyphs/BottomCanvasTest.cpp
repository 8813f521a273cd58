/*
 * Checks the strip below the grid, where assignment averages stand above their percents and the
 * class totals follow to the right. Each test draws figures through the bottom canvas or the whole
 * grid and reads the picture back cell by cell, comparing it with the glyph bitmaps; an underscore
 * stands for a blank cell. The upper row uses shaded glyphs and the lower one plain glyphs, so a
 * right digit in the wrong style fails as well.
 */
#include "GlyphProbe.h"

#include "GradeCalculation.h"
#include "GradeSheet.h"
#include "SheetFigures.h"

#include <gtest/gtest.h>

namespace {

// Glyphs are 12 pixels high, so the rows cover y 2 to 13 and 16 to 27 of the 30 pixel strip and do
// not touch.
constexpr int averageY = 2;
constexpr int percentY = 16;

class BottomCanvasTest : public ::testing::Test
{
protected:
    QString averageShown(int x, int cells)
    {
        return cellsShown(m_grid->glyphs(), image(), x, averageY, cells, RowStyle::Shaded);
    }
    QString percentShown(int x)
    {
        return cellsShown(m_grid->glyphs(), image(), x, percentY, 3, RowStyle::Plain);
    }
    const QImage& image() const { return m_grid->bottom().image(); }

    // Built anew for each test, so the drawing of one test never shows in another.
    std::unique_ptr<GlyphGrid> m_grid = loadedGrid(GridLayout::compact());
};

TEST_F(BottomCanvasTest, EachRowsBlankMatchesItsBackground)
{
    const QImage& shaded = m_grid->glyphs().image(GlyphSet::blank(RowStyle::Shaded));
    const QImage& plain = m_grid->glyphs().image(GlyphSet::blank(RowStyle::Plain));
    // Ten columns stand 30 pixels apart, each with three cells 8 wide from x 3 on: column 2 has
    // its cells at 63, 71 and 79.
    for (int c = 0; c < 10; ++c)
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(shows(image(), 30 * c + 8 * k + 3, averageY, shaded)) << c;
            EXPECT_TRUE(shows(image(), 30 * c + 8 * k + 3, percentY, plain)) << c;
        }
    // These are the class totals: four cells from 303, four from 341, three from 378 and the
    // letter at 420.
    for (int x : {303, 311, 319, 327, 341, 349, 357, 365, 378, 386, 394, 420})
        EXPECT_TRUE(shows(image(), x, averageY, shaded)) << x;
}

TEST_F(BottomCanvasTest, AssignmentAveragesWithZeroAllBlank)
{
    // Columns count from 0, so column 2 is read back at x 30 * 2 + 3 = 63.
    m_grid->bottom().drawAssignmentAverages(2, AssignmentFigures{8, 80});
    m_grid->bottom().drawAssignmentAverages(3, AssignmentFigures{0, 0});
    m_grid->bottom().drawAssignmentAverages(4, AssignmentFigures{100, 100});
    EXPECT_EQ(averageShown(63, 3), QStringLiteral("__8"));
    EXPECT_EQ(percentShown(63), QStringLiteral("_80"));
    EXPECT_EQ(averageShown(93, 3), QStringLiteral("___"));
    EXPECT_EQ(percentShown(93), QStringLiteral("___"));
    EXPECT_EQ(averageShown(123, 3), QStringLiteral("100"));
    EXPECT_EQ(percentShown(123), QStringLiteral("100"));
}

TEST_F(BottomCanvasTest, ClassTotalsRow)
{
    SheetFigures figures;
    figures.columnAverages = {std::optional<int>(15), 20, 75};
    figures.classLetterGrade = QStringLiteral("D");
    m_grid->bottom().drawClassTotals(figures);
    EXPECT_EQ(averageShown(303, 4), QStringLiteral("__15"));
    EXPECT_EQ(averageShown(341, 4), QStringLiteral("__20"));
    EXPECT_EQ(averageShown(378, 3), QStringLiteral("_75"));
    EXPECT_TRUE(shows(image(), 420, averageY, m_grid->glyphs().image(32)));

    // No students: no averages, and the row keeps what it showed.
    const QImage before = image().copy();
    // columnAverages stays unset while the letter is given, which shows that without averages even
    // the letter is not drawn.
    SheetFigures empty;
    empty.classLetterGrade = QStringLiteral("A");
    m_grid->bottom().drawClassTotals(empty);
    EXPECT_EQ(image(), before);
}

TEST_F(BottomCanvasTest, OnlyTheSheetsAssignmentsAreDrawnTheRestKeepTheirPixels)
{
    GradeSheet sheet;
    for (int a = 0; a < 4; ++a)
        sheet.appendAssignment(QStringLiteral("Quiz"), 10);
    sheet.appendStudent(QStringLiteral("Ann"), QStringLiteral("A"));
    for (int a = 0; a < 4; ++a)
        sheet.setScore(a, 0, ScoreCell::whole(qint16(a + 5)));
    // The one student scores 5, 6, 7 and 8 out of 10, which gives 26 of 40 points and 65 percent
    // in the totals.
    const SheetFigures figures = recalcSheet(sheet, GradingScale{});

    const QImage background = image().copy();
    m_grid->drawFigures(figures, 1, 1);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(averageShown(30 * c + 3, 3), QStringLiteral("__") + QChar(u'5' + c)) << c;
        EXPECT_EQ(percentShown(30 * c + 3), QStringLiteral("_") + QString::number(50 + 10 * c));
    }
    // Columns 4 to 9 take up x 120 to 299 and have no assignment, so they keep the background in
    // both rows.
    EXPECT_TRUE(sameArea(image(), background, QRect(120, 0, 180, 30)));
    // One student, four assignments: the class totals row is drawn in full.
    EXPECT_EQ(averageShown(303, 4), QStringLiteral("__26"));
    EXPECT_EQ(averageShown(341, 4), QStringLiteral("__40"));
    EXPECT_EQ(averageShown(378, 3), QStringLiteral("_65"));
    EXPECT_TRUE(shows(image(), 420, averageY, m_grid->glyphs().image(33))); // E, shaded
}

} // namespace
