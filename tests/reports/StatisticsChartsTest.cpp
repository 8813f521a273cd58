#include "StatisticsCharts.h"
#include "StatisticsText.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The bars of the histogram colour in a drawing, left to right: the height
// in pixels of each run of columns that hold that colour.
std::vector<int> barHeights(const QImage& image)
{
    const QRgb bar = StatisticsCharts::histogramColour.rgb();
    std::vector<int> heights;
    bool inBar = false;
    for (int x = 0; x < image.width(); ++x) {
        int height = 0;
        for (int y = 0; y < image.height(); ++y)
            height += image.pixel(x, y) == bar ? 1 : 0;
        if (height > 0 && !inBar)
            heights.push_back(0);
        if (height > 0)
            heights.back() = std::max(heights.back(), height);
        inBar = height > 0;
    }
    return heights;
}

} // namespace

// The histogram's bars stand in proportion to the counts of their bins,
// in bin order; an empty bin has no bar.
TEST(StatisticsCharts, HistogramBarsFollowTheCounts)
{
    const std::array<int, 11> cases[] = {
        {0, 1, 0, 0, 2, 0, 5, 3, 0, 0, 1},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25},
        {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
        {7, 0, 0, 0, 0, 0, 0, 0, 1, 14, 3},
    };
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    for (const auto& counts : cases) {
        ClassStatistics figures;
        figures.histogram = counts;
        QImage image(660, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            StatisticsCharts::drawHistogram(painter, QRectF(10, 10, 640, 280), figures, font);
        }
        std::vector<int> expected;
        for (int count : counts) {
            if (count > 0)
                expected.push_back(count);
        }
        const std::vector<int> heights = barHeights(image);
        ASSERT_EQ(heights.size(), expected.size());
        const int greatest = *std::max_element(expected.begin(), expected.end());
        const double tallest = *std::max_element(heights.begin(), heights.end());
        EXPECT_GT(tallest, 150); // the plot takes most of the height
        for (size_t i = 0; i < heights.size(); ++i)
            EXPECT_NEAR(heights[i], tallest * expected[i] / greatest, 1.0) << i;
    }
}

// Bars in equal slots, standing on the plot's bottom, the greatest count
// reaching its top.
// The picture's caption: the sheet's name when it has one, and the date.
TEST(StatisticsCharts, PictureCaptionNamesTheSheetAndTheDay)
{
    const QDate day(2026, 12, 18);
    EXPECT_EQ(StatisticsText::pictureCaption(QStringLiteral("Math"), day, QLocale::c()),
              QStringLiteral("Class Statistics: Math, 18 Dec 2026"));
    EXPECT_EQ(StatisticsText::pictureCaption(QString(), day, QLocale::c()),
              QStringLiteral("Class Statistics, 18 Dec 2026"));
}

TEST(StatisticsCharts, BarGeometry)
{
    const std::vector<QRectF> bars =
        StatisticsCharts::barRects(QRectF(0, 0, 100, 50), {2, 0, 4, 1});
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[0], QRectF(3.75, 25, 17.5, 25));
    EXPECT_EQ(bars[1].height(), 0);
    EXPECT_EQ(bars[2], QRectF(53.75, 0, 17.5, 50));
    EXPECT_EQ(bars[3].bottom(), 50);
    EXPECT_EQ(bars[3].height(), 12.5);
}
