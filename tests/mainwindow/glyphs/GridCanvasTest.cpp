/*
 * Draws rows, score cells and assignment numbers on a real canvas and reads them back through the
 * glyph images, once for the normal and once for the compact layout. The fixture loads a fresh
 * grid for each test; canvas() draws on it and image() gives the pixels that the probes read.
 * Column positions on the student side are written for a layout without extra width, and x0()
 * shifts them for the layout under test. Many tests draw over earlier, wider content on purpose,
 * so that remains of the old drawing would show up as a wrong cell.
 */
#include "GlyphProbe.h"

#include "ScoreCell.h"
#include "SheetFigures.h"

#include <gtest/gtest.h>

namespace {

// The graded flag keeps its default, so a test that needs an ungraded student sets it afterwards.
StudentFigures student(int earned, int possible, int perMille, const char* letter = "A")
{
    StudentFigures f;
    f.pointsEarned = earned;
    f.pointsPossible = possible;
    f.perMille = perMille;
    f.letterGrade = QString::fromLatin1(letter);
    return f;
}

class GridCanvasTest : public ::testing::TestWithParam<GridLayout>
{
protected:
    GridCanvasTest() : m_grid(loadedGrid(GetParam())) {}

    GridCanvas& canvas() { return m_grid->grid(); }
    const GlyphSet& glyphs() const { return m_grid->glyphs(); }
    const QImage& image() const { return m_grid->grid().image(); }
    // Has to be added to each fixed x of the totals, percentage and letter, but not to columnX(),
    // which is used as it comes.
    int x0() const { return GetParam().extraWidth; }

    QString shown(int x, int row, int cells)
    {
        return cellsShown(glyphs(), image(), x, GridCanvas::rowY(row), cells, rowStyle(row));
    }
    // The three percentage cells: the third beside the point or over it.
    QString percentShown(int row, int thirdX)
    {
        // The first two digits stay at 378 and 386. A third digit at 394 directly follows them,
        // while at 397 it leaves room for the point drawn at 395.
        return cellsShownAt(glyphs(), image(), {378 + x0(), 386 + x0(), thirdX + x0()},
                            GridCanvas::rowY(row), rowStyle(row));
    }
    bool pointShown(int row)
    {
        return shows(image(), 395 + x0(), 14 * row + 12, glyphs().image(GlyphSet::decimalPoint));
    }

    // googletest builds a new fixture for each test and parameter, so a test starts from an
    // untouched canvas and may draw in any row.
    std::unique_ptr<GlyphGrid> m_grid;
};

TEST_P(GridCanvasTest, PointTotalsFillFourCellsInTheRowsStyle)
{
    canvas().drawStudentRow(1, student(7, 12345, 1000));
    // Odd row: shaded blanks (28) and the shaded 7 (24).
    EXPECT_TRUE(shows(image(), 303 + x0(), 16, glyphs().image(28)));
    // The glyph numbers are written out here because shown() looks glyphs up through GlyphSet, and
    // a numbering mistake shared by drawing and reading would go unnoticed there. The fourth cell
    // starts 3 * 8 = 24 pixels after the first.
    EXPECT_TRUE(shows(image(), 303 + x0() + 24, 16, glyphs().image(24)));
    EXPECT_EQ(shown(303 + x0(), 1, 4), QStringLiteral("___7"));
    EXPECT_EQ(shown(341 + x0(), 1, 4), QStringLiteral("___0")); // beyond four cells

    canvas().drawStudentRow(2, student(0, 1234, 0));
    EXPECT_EQ(shown(303 + x0(), 2, 4), QStringLiteral("___0"));
    EXPECT_EQ(shown(341 + x0(), 2, 4), QStringLiteral("1234"));
}

TEST_P(GridCanvasTest, PercentageFormsAroundTheDecimalPoint)
{
    struct Case
    {
        int perMille;
        int thirdX; // where the third digit sits
        const char* digits;
        bool point;
    };
    const Case cases[] = {
        {875, 397, "875", true},                             // 87.5
        {666, 397, "666", true},                             // 66.6
        {0, 397, "000", true},                               // 00.0: nothing blanked for 0
        {5, 397, "__5", true},                               // 0.5
        {50, 397, "_50", true},                              // 5.0
        {1000, 394, "100", false},                           // 100: the last digit covers the point
        {1500, 394, "150", false}, {2000, 397, "___", true}, // 200 and more: only the point
    };
    // An odd and an even row cover both styles. The cases are drawn over one another without
    // blanking, so 100 followed by 150 and then by nothing also checks that old digits and the
    // point come and go.
    for (int row : {3, 4}) {
        for (const Case& c : cases) {
            canvas().drawStudentRow(row, student(0, 0, c.perMille));
            EXPECT_EQ(percentShown(row, c.thirdX), QString::fromLatin1(c.digits))
                << c.perMille << " in row " << row;
            EXPECT_EQ(pointShown(row), c.point) << c.perMille << " in row " << row;
        }
    }
}

TEST_P(GridCanvasTest, APercentageBlanksTheNextRowsPercentageFirst)
{
    // The order matters: drawing row 5 is what clears the percentage of row 6, so row 6 has to be
    // drawn first.
    canvas().drawStudentRow(6, student(0, 0, 1000));
    canvas().drawStudentRow(5, student(0, 0, 875));
    // Row 6 keeps its totals but its percentage cells are blank.
    const QImage& blank = glyphs().image(GlyphSet::blank(rowStyle(6)));
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(shows(image(), 378 + x0() + 8 * k, GridCanvas::rowY(6), blank));
        // The two series end at 394 and 397, the two places a third digit can take, so a remainder
        // of either form would be found.
        EXPECT_TRUE(shows(image(), 381 + x0() + 8 * k, GridCanvas::rowY(6), blank));
    }
    EXPECT_EQ(shown(303 + x0(), 6, 4), QStringLiteral("___0"));
    EXPECT_EQ(percentShown(5, 397), QStringLiteral("875"));
}

// A student not graded yet: the totals as ever, the percentage and the
// letter blank, also over a row drawn before.
TEST_P(GridCanvasTest, AStudentNotGradedYetHasBlankPercentageAndLetter)
{
    for (int row : {3, 4}) {
        // Fills the percentage and letter first; otherwise a canvas that simply skipped them would
        // pass.
        canvas().drawStudentRow(row, student(0, 0, 875, "B"));
        // A graded student with perMille 0 would show 000 and the point, so the blanks below can
        // only come from the graded flag.
        StudentFigures ungraded = student(3, 20, 0, "");
        ungraded.graded = false;
        canvas().drawStudentRow(row, ungraded);
        EXPECT_EQ(shown(303 + x0(), row, 4), QStringLiteral("___3"));
        EXPECT_EQ(shown(341 + x0(), row, 4), QStringLiteral("__20"));
        EXPECT_EQ(percentShown(row, 397), QStringLiteral("___"));
        EXPECT_FALSE(pointShown(row));
        EXPECT_EQ(shown(420 + x0(), row, 1), QStringLiteral("_"));
    }
}

TEST_P(GridCanvasTest, LetterGradesInBothStyles)
{
    canvas().drawStudentRow(1, student(0, 0, 0, "F"));
    canvas().drawStudentRow(2, student(0, 0, 0, "B"));
    // Glyph 34 is the shaded F of an odd row and 11 the B of an even row, given by number so that
    // the numbering itself is checked.
    EXPECT_TRUE(shows(image(), 420 + x0(), GridCanvas::rowY(1), glyphs().image(34)));
    EXPECT_TRUE(shows(image(), 420 + x0(), GridCanvas::rowY(2), glyphs().image(11)));
}

TEST_P(GridCanvasTest, ScoreCells)
{
    struct Case
    {
        ScoreCell cell;
        const char* shown;
    };
    const Case cases[] = {
        {ScoreCell::whole(0), "__0"},
        {ScoreCell(), "__0"}, // an empty cell counts as 0
        {ScoreCell::real(7.4), "__7"},
        {ScoreCell::whole(85), "_85"},
        {ScoreCell::whole(105), "105"},
        {ScoreCell::whole(1000), "__0"}, // beyond three cells
        {ScoreCell::real(9.5), "_10"},   // the whole value is rounded, not its last digit
        {ScoreCell::real(10.5), "_10"},  // halves to the even neighbour
        {ScoreCell::text(QStringLiteral("E")), "__E"},
        {ScoreCell::text(QStringLiteral("e")), "__0"}, // not excused, no number
        {ScoreCell::text(QStringLiteral("12abc")), "_12"},
    };
    // Columns count from 0, so this is the rightmost one, whose place differs with the number of
    // columns in the layout.
    const int last = GetParam().visibleColumns() - 1;
    for (int row : {1, 2})
        for (const Case& c : cases) {
            // Each case overwrites the one before in the same cell, so 105 followed by 1000 must
            // leave __0 and not 1_0 or 100.
            canvas().drawScoreCell(row, last, c.cell);
            EXPECT_EQ(shown(GridCanvas::columnX(last), row, 3), QString::fromLatin1(c.shown))
                << c.shown << " in row " << row;
        }
}

// Under blanks that are not graded yet a blank cell (empty, or a text of
// blanks) is drawn blank; every other cell as before.
TEST_P(GridCanvasTest, BlankCellsNotGradedYetAreDrawnBlank)
{
    const std::pair<ScoreCell, const char*> cases[] = {
        {ScoreCell(), "___"},
        {ScoreCell::text(QStringLiteral("  ")), "___"},
        {ScoreCell::whole(0), "__0"},
        {ScoreCell::text(QStringLiteral("0")), "__0"},
        {ScoreCell::text(QStringLiteral("E")), "__E"},
    };
    const int last = GetParam().visibleColumns() - 1;
    for (const auto& [cell, drawn] : cases) {
        // Three full digits underneath show that a blank cell is really painted and not just left
        // alone.
        canvas().drawScoreCell(1, last, ScoreCell::whole(888));
        canvas().drawScoreCell(1, last, cell, true);
        EXPECT_EQ(shown(GridCanvas::columnX(last), 1, 3), QString::fromLatin1(drawn)) << drawn;
    }
}

TEST_P(GridCanvasTest, BlankingARowCoversEveryCellTheRefreshOwns)
{
    for (int c = 0; c < GetParam().visibleColumns(); ++c)
        canvas().drawScoreCell(7, c, ScoreCell::whole(888));
    // Every field is filled to its full width: four digits for both totals, and 1888 per mille
    // gives 188 with its last digit over the point.
    canvas().drawStudentRow(7, student(8888, 8888, 1888, "E"));
    canvas().drawAssignmentNumber(0, 123);
    canvas().blankRow(7);

    const QImage& blank = glyphs().image(GlyphSet::blank(rowStyle(7)));
    const int y = GridCanvas::rowY(7);
    for (int c = 0; c < GetParam().visibleColumns(); ++c)
        EXPECT_EQ(shown(GridCanvas::columnX(c), 7, 3), QStringLiteral("___")) << c;
    for (int k = 0; k < 4; ++k) {
        // These places lie 3 pixels right of the digit cells at 303 and 341, so the last one
        // starts at 330 instead of 327 and the check reaches beyond the last digit.
        EXPECT_TRUE(shows(image(), 306 + x0() + 8 * k, y, blank));
        EXPECT_TRUE(shows(image(), 344 + x0() + 8 * k, y, blank));
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(shows(image(), 378 + x0() + 8 * k, y, blank));
        // From 382 the third place starts at 398, which takes in the digit position beside the
        // point as well.
        EXPECT_TRUE(shows(image(), 382 + x0() + 8 * k, y, blank));
    }
    EXPECT_TRUE(shows(image(), 420 + x0(), y, blank));
    // The number row is not a student row and keeps its number.
    EXPECT_EQ(cellsShown(glyphs(), image(), GridCanvas::columnX(0), GridCanvas::rowY(0), 3,
                         RowStyle::Shaded),
              QStringLiteral("123"));
}

TEST_P(GridCanvasTest, AssignmentNumbersAreShadedWithZeroAllBlank)
{
    canvas().drawAssignmentNumber(0, 7);
    canvas().drawAssignmentNumber(1, 0);
    const int y = GridCanvas::rowY(0);
    // The style is passed outright, because shown() would take it from rowStyle(0) instead.
    EXPECT_EQ(cellsShown(glyphs(), image(), GridCanvas::columnX(0), y, 3, RowStyle::Shaded),
              QStringLiteral("__7"));
    EXPECT_EQ(cellsShown(glyphs(), image(), GridCanvas::columnX(1), y, 3, RowStyle::Shaded),
              QStringLiteral("___"));
}

TEST_P(GridCanvasTest, EachRowsBlankMatchesItsBackground)
{
    // Untouched background at every cell place equals that row's blank glyph,
    // so a blanked cell cannot be told from a cell never drawn.
    for (int row = 1; row <= GridCanvas::rowCount; ++row) {
        const QImage& blank = glyphs().image(GlyphSet::blank(rowStyle(row)));
        for (int c = 0; c < GetParam().visibleColumns(); ++c)
            for (int k = 0; k < 3; ++k)
                ASSERT_TRUE(
                    shows(image(), GridCanvas::columnX(c) + 8 * k, GridCanvas::rowY(row), blank))
                    << "row " << row << " column " << c;
        // The first cell of both totals, of the percentage and of the letter, and the third
        // percentage digit beside the point.
        for (int x : {303, 341, 378, 397, 420})
            ASSERT_TRUE(shows(image(), x + x0(), GridCanvas::rowY(row), blank)) << row;
    }
}

TEST_P(GridCanvasTest, RowsBelowTheCanvasLeaveNoMark)
{
    // image() returns a reference to the live canvas, so without a copy the final comparison would
    // be of the image with itself.
    const QImage before = image().copy();
    canvas().drawStudentRow(21, student(1, 1, 1));
    canvas().blankRow(22);
    canvas().drawScoreCell(21, 0, ScoreCell::whole(5));
    EXPECT_EQ(image(), before);
}

INSTANTIATE_TEST_SUITE_P(Layouts, GridCanvasTest,
                         ::testing::Values(GridLayout::normal(), GridLayout::compact()),
                         [](const auto& info) {
                             // googletest accepts only letters, digits and underscores in this
                             // suffix, and it must differ between the parameters.
                             return std::string(info.param.isCompact() ? "Compact" : "Normal");
                         });

} // namespace
