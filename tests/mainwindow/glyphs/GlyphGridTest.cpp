/*
 * Checks the glyph grid as a whole: loading its bitmaps, drawing scores and figures for a scrolled
 * view, listing ranks and painting both canvases into a window. The sheets have scores that follow
 * from the student and assignment numbers, so an expected digit can be worked out by hand. They go
 * through recalcSheet() before figures are drawn, and the pictures are then compared with single
 * glyphs or with a copy taken before drawing. Students and assignments are passed counting from 1,
 * while the figures and sheet indexes count from 0.
 */
#include "GlyphProbe.h"

#include "GradeCalculation.h"
#include "GradeSheet.h"
#include "SheetFigures.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A sheet of `students` students and `assignments` assignments of 10 points;
// student s scored (s + a) % 11 on assignment a.
GradeSheet sampleSheet(int students, int assignments)
{
    GradeSheet sheet;
    for (int a = 0; a < assignments; ++a)
        sheet.appendAssignment(QStringLiteral("Quiz %1").arg(a + 1), 10);
    for (int s = 0; s < students; ++s) {
        sheet.appendStudent(QStringLiteral("Student %1").arg(s + 1), QString());
        for (int a = 0; a < assignments; ++a)
            sheet.setScore(a, s, ScoreCell::whole(qint16((s + a) % 11)));
    }
    return sheet;
}

// The points earned column moves right by the layout's extra width, and the glyph style comes from
// the screen row, not from the student.
QString pointsEarnedShown(const GlyphGrid& grid, int row)
{
    return cellsShown(grid.glyphs(), grid.grid().image(), 303 + grid.layout().extraWidth,
                      GridCanvas::rowY(row), 4, rowStyle(row));
}

TEST(GlyphGrid, LoadsTheBackgroundsOfTheLayout)
{
    for (GridLayout layout : {GridLayout::normal(), GridLayout::compact()}) {
        auto grid = loadedGrid(layout);
        EXPECT_EQ(grid->grid().image().size(), QSize(layout.canvasWidth(), 296));
        EXPECT_EQ(grid->bottom().image().size(), QSize(layout.canvasWidth(), 30));
        for (int index = 0; index < GlyphSet::count; ++index) {
            // The decimal point is the one small glyph, 2 by 2 pixels; the others fill a whole 8
            // by 12 cell.
            const QSize expected = index == GlyphSet::decimalPoint ? QSize(2, 2) : QSize(8, 12);
            EXPECT_EQ(grid->glyphs().image(index).size(), expected) << index;
        }
    }
}

TEST(GlyphGrid, ScrolledRowsTakeTheirScreenRowsStyle)
{
    auto grid = loadedGrid(GridLayout::normal());
    const GradeSheet sheet = sampleSheet(25, 12);
    const SheetFigures figures = recalcSheet(sheet, GradingScale{});
    // A copy from before any drawing, to show below that row 0 stays as loaded.
    const QImage background = grid->grid().image().copy();

    // Student 5 in the first row: students 1..4 draw nothing.
    grid->drawScoreCells(sheet, 5, 1);
    grid->drawFigures(figures, 5, 1);
    // Student 5 is at index 4. The twelve scores run 4 to 10, 0 to 3 and 4 again, 59 in all, and
    // student 6 gets 60; two digits leave two blanks in front.
    const int earned5 = figures.students[4].pointsEarned;
    const int earned6 = figures.students[5].pointsEarned;
    EXPECT_EQ(pointsEarnedShown(*grid, 1), QStringLiteral("__%1").arg(earned5)); // shaded
    EXPECT_EQ(pointsEarnedShown(*grid, 2), QStringLiteral("__%1").arg(earned6)); // plain
    // Score of student 5 on assignment 1 ((4 + 0) % 11 = 4), shaded.
    EXPECT_TRUE(shows(grid->grid().image(), 19, GridCanvas::rowY(1), grid->glyphs().image(21)));
    // Student 6 scored (5 + 0) % 11 = 5. Row 2 is plain, so the digit is image 5 here, while the
    // shaded 4 above is image 21. The x of 19 is the last of column 0's three cells.
    EXPECT_TRUE(shows(grid->grid().image(), 19, GridCanvas::rowY(2), grid->glyphs().image(5)));
    // Row 0 is untouched: no student drew into it.
    EXPECT_TRUE(sameArea(grid->grid().image(), background, QRect(0, 0, 588, 14)));
}

TEST(GlyphGrid, RefreshDrawingOfA25By12Sheet)
{
    auto grid = loadedGrid(GridLayout::compact());
    const GradeSheet sheet = sampleSheet(25, 12);
    grid->blankGrid();
    // The count of 12 comes first, then the first assignment shown, 3. Ten columns therefore reach
    // exactly to assignment 12.
    grid->drawAssignmentNumbers(12, 3);
    grid->drawScoreCells(sheet, 1, 3);
    const QImage& image = grid->grid().image();
    // Column 0 shows assignment 3; column 9 assignment 12.
    EXPECT_EQ(cellsShown(grid->glyphs(), image, 3, 2, 3, RowStyle::Shaded), QStringLiteral("__3"));
    EXPECT_EQ(cellsShown(grid->glyphs(), image, 273, 2, 3, RowStyle::Shaded),
              QStringLiteral("_12"));
    // Student 20 (row 20) on assignment 12: (19 + 11) % 11 = 8.
    EXPECT_EQ(cellsShown(grid->glyphs(), image, 273, GridCanvas::rowY(20), 3, RowStyle::Plain),
              QStringLiteral("__8"));

    // Fewer assignments later: the vanished columns keep their numbers.
    grid->drawAssignmentNumbers(4, 1);
    // With 4 assignments from the first on, column 9 would be assignment 10, which does not exist,
    // so nothing is drawn over the old 12.
    EXPECT_EQ(cellsShown(grid->glyphs(), image, 273, 2, 3, RowStyle::Shaded),
              QStringLiteral("_12"));
}

TEST(GlyphGrid, RankListFollowsTheFirstRow)
{
    const SheetFigures figures = recalcSheet(sampleSheet(25, 3), GradingScale{});
    // Starting at student 6 leaves exactly 20 of the 25 students, which fills the list; entry 0
    // belongs to index 5.
    const QStringList ranks = GlyphGrid::rankList(figures, 6);
    ASSERT_EQ(ranks.size(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ranks[i], QString::number(figures.students[5 + i].rank));

    // A class smaller than the 20 rows gives a shorter list, without padding.
    EXPECT_EQ(GlyphGrid::rankList(recalcSheet(sampleSheet(12, 3), GradingScale{}), 1).size(), 12);
    EXPECT_EQ(GlyphGrid::rankList(recalcSheet(sampleSheet(1, 3), GradingScale{}), 1),
              QStringList{QStringLiteral("1")});
    EXPECT_TRUE(GlyphGrid::rankList(SheetFigures{}, 0).isEmpty());
}

TEST(GlyphGrid, PaintsBothCanvasesAtTheirPlaces)
{
    auto grid = loadedGrid(GridLayout::normal());
    // Something is drawn first, so that the comparison covers the current pictures and not just
    // the loaded backgrounds.
    grid->drawFigures(recalcSheet(sampleSheet(3, 2), GradingScale{}), 1, 1);
    QImage window(748, 434, QImage::Format_RGB32);
    window.fill(Qt::gray);
    QPainter painter(&window);
    grid->paint(painter);
    painter.end();
    EXPECT_EQ(window.copy(QRect(GlyphGrid::gridPosition, QSize(588, 296))), grid->grid().image());
    EXPECT_EQ(window.copy(QRect(GlyphGrid::bottomPosition, QSize(588, 30))),
              grid->bottom().image());
}

TEST(GlyphGrid, MissingBitmapsAreSkippedSilently)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The 7 and the strip's background are left out. The 8 is still copied here and is replaced by
    // a broken file below.
    for (const QString& name : QDir(assetsFolder()).entryList({QStringLiteral("*.bmp")}))
        if (name != QStringLiteral("7.bmp") && name != QStringLiteral("GraphBottom.bmp"))
            QFile::copy(QDir(assetsFolder()).filePath(name), folder.filePath(name));
    // An unreadable file counts as missing.
    QFile broken(folder.filePath(QStringLiteral("8.bmp")));
    // QFile::copy() takes over the permissions of its source, so a read-only asset would make the
    // open fail; after the removal a new file is created.
    QFile::remove(broken.fileName());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a bitmap");
    broken.close();

    GlyphGrid grid(GridLayout::normal());
    grid.load(GlyphSet::folderLocator(folder.path()));
    EXPECT_TRUE(grid.glyphs().image(7).isNull());
    EXPECT_TRUE(grid.glyphs().image(8).isNull());
    EXPECT_TRUE(grid.bottom().isNull());
    EXPECT_FALSE(grid.grid().isNull());

    // Drawing goes on: the 7 and 8 leave the cells as they were.
    const QImage background = grid.grid().image().copy();
    StudentFigures student;
    student.pointsEarned = 1778;
    student.perMille = 875;
    student.letterGrade = QStringLiteral("A");
    // Row 2 is plain and so uses the very images 7 and 8 that are missing; a shaded row has its
    // own.
    grid.grid().drawStudentRow(2, student);
    const QImage& image = grid.grid().image();
    const int y = GridCanvas::rowY(2);
    EXPECT_TRUE(shows(image, 453, y, grid.glyphs().image(1)));
    // 1778 takes four cells from x 453. The 7, 7 and 8 would fill the 24 pixels from 461 on, which
    // must still show the background.
    EXPECT_TRUE(sameArea(image, background, QRect(461, y, 24, 12)));
    EXPECT_TRUE(shows(image, 547, y, grid.glyphs().image(5))); // 87.5: only the 5 shows

    SheetFigures figures;
    figures.columnAverages = {std::optional<int>(1), 2, 3};
    grid.bottom().drawClassTotals(figures); // no picture: nothing to draw into

    QImage window(748, 434, QImage::Format_RGB32);
    window.fill(Qt::gray);
    QPainter painter(&window);
    grid.paint(painter);
    painter.end();
    // The strip has no picture, so paint() leaves the window's gray there.
    EXPECT_EQ(window.pixel(GlyphGrid::bottomPosition + QPoint(5, 5)), QColor(Qt::gray).rgb());
}

} // namespace
