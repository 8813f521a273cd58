#pragma once

#include "ClassStatistics.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>

#include <utility>
#include <vector>

class QPainter;

// The pictures of the class statistics, drawn with QPainter into any
// rectangle of any device (a window, a picture file, a printed page), so the
// window, the saved picture and the printed pages show the same drawing.
// Texts use `font`, measured on the painter's device; lines grow with it.
namespace StatisticsCharts {

inline const QColor histogramColour{70, 120, 180};

// Bars of counts standing on the bottom of `plot`, one equal slot each, the
// bar in the middle of its slot; heights are in proportion to the counts and
// the greatest count reaches the top of the plot (a count of 0 has no height).
std::vector<QRectF> barRects(const QRectF& plot, const std::vector<int>& counts);

// A bar chart of the six letter grades, each bar labelled with its count.
void drawLetterChart(QPainter& painter, const QRectF& rect, const ClassStatistics& figures,
                     const QFont& font);
// A histogram of the percentages in ten-point bins, each bar labelled with
// its count.
void drawHistogram(QPainter& painter, const QRectF& rect, const ClassStatistics& figures,
                   const QFont& font);
// The two charts side by side: the letters on the left, the histogram on the
// right (the wider one).
void drawClassCharts(QPainter& painter, const QRectF& rect, const ClassStatistics& figures,
                     const QFont& font);
// Where drawClassCharts puts the letter chart and the histogram in `rect`.
std::pair<QRectF, QRectF> classChartRects(const QRectF& rect);

// The percentages that box plots side by side share: 0 to 100, widened to
// the least and greatest points of the assignments (within -100 to 200, so
// one wild score does not squeeze the rest; points beyond stop at the edge).
struct BoxScale
{
    double low = 0;
    double high = 100;
};
BoxScale boxScaleOf(const std::vector<AssignmentStatistics>& assignments);

// One assignment's box plot across `rect`: a whisker from least to greatest,
// a box between the quartiles and a line at the median, on light lines at
// every 25 %. A 0-point assignment or one without counted cells shows a note.
void drawBoxPlot(QPainter& painter, const QRectF& rect, const AssignmentStatistics& figures,
                 const BoxScale& scale, const QFont& font);

// Box plots of assignments [first, first + count), one row each under a
// scale of percentages, the assignment's number and name on the left.
void drawBoxPlotRows(QPainter& painter, const QRectF& rect,
                     const std::vector<AssignmentStatistics>& assignments, size_t first,
                     size_t count, const BoxScale& scale, const QFont& font);

// The two charts as a picture: `caption` in bold over charts of `size`
// (device-independent pixels), at the given pixel ratio, on white, drawn
// within a margin of pictureMargin. The picture is the caption's line
// taller than the charts.
constexpr qreal pictureMargin = 8;
QImage classChartsImage(const ClassStatistics& figures, const QSize& size, qreal pixelRatio,
                        const QFont& font, const QString& caption);

} // namespace StatisticsCharts
