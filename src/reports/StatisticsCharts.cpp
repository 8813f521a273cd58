/*
 * Draws class statistics with a QPainter: bar charts of the letter grades and of the percentages,
 * and box plots of the assignments on a common percent scale. Both bar charts go through
 * drawBarChart, which takes its bars from barRects; classChartRects divides the area between them.
 * For box plots, boxScaleOf first finds a scale to fit the assignments, and the same scale must
 * then go to every row so that the rows can be compared. Distances derive from the text height on
 * the painter's device, so a chart keeps its proportions on screen, paper or picture.
 */
#include "StatisticsCharts.h"

#include "StatisticsText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace StatisticsCharts {

namespace {

const QColor axisColour{90, 90, 90};
const QColor gridColour{215, 215, 215};
const QColor textColour{30, 30, 30};
const QColor noteColour{110, 110, 110}; // 5:1 on white, as text needs
const QColor boxFill{200, 220, 240};
const QColor boxLine{40, 80, 130};
// A (green) to F (red).
const QColor letterColours[ClassStatistics::letterCount] = {
    {60, 150, 80}, {120, 175, 70}, {200, 180, 50}, {230, 140, 50}, {220, 95, 60}, {190, 50, 50}};

// The font as the painter's device measures it, and the width of a thin line.
struct Pen
{
    QFont font;
    QFontMetricsF metrics;
    // A sixteenth of the text height, but at least 1: text 32 high gives a line of 2, text 12 high
    // a line of 1.
    qreal line;
};

Pen penFor(QPainter& painter, const QFont& font)
{
    // Font and metrics are both tied to the painter's device, so measured widths agree with what
    // is drawn there.
    QFont deviceFont(font, painter.device());
    QFontMetricsF metrics(deviceFont, painter.device());
    return {deviceFont, metrics, std::max<qreal>(1, metrics.height() / 16)};
}

// A step between grid lines that gives at most five of them up to `greatest`.
int gridStep(int greatest)
{
    // Tries 1, 2, 5, 10, 20, 50 and so on. For 12 the steps 1 and 2 reach just 5 and 10, so 5 is
    // returned.
    for (int step = 1;; step *= 10) {
        for (int factor : {1, 2, 5}) {
            if (greatest <= 5 * step * factor)
                return step * factor;
        }
    }
}

// A chart of bars: the title on top, the counts' grid on the left, one bar
// per category with its label below and its count above.
void drawBarChart(QPainter& painter, const QRectF& rect, const QString& title,
                  const std::vector<int>& counts, const QStringList& labels,
                  const std::vector<QColor>& colours, const QFont& font)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const Pen pen = penFor(painter, font);
    const qreal line = pen.metrics.height();
    QFont titleFont = pen.font;
    titleFont.setBold(true);

    painter.setPen(textColour);
    painter.setFont(titleFont);
    painter.drawText(QRectF(rect.left(), rect.top(), rect.width(), line * 1.3),
                     Qt::AlignHCenter | Qt::AlignVCenter, title);
    painter.setFont(pen.font);

    // max_element is dereferenced, so counts must not be empty. The minimum of 1 keeps the
    // divisions below valid when all counts are 0.
    const int greatest = std::max(1, *std::max_element(counts.begin(), counts.end()));
    const int step = gridStep(greatest);
    // Rounds up to a whole step: 12 with step 5 gives 15, the value of the top grid line.
    const int top = (greatest + step - 1) / step * step;
    // The top value has the most digits of all the grid numbers, so its width is enough for the
    // others.
    const qreal axisWidth = pen.metrics.horizontalAdvance(QString::number(top)) + line * 0.5;
    // Room above the bars for the greatest count's label, below for the labels.
    const QRectF plot(rect.left() + axisWidth, rect.top() + line * 2.4,
                      rect.width() - axisWidth - line * 0.3, rect.height() - line * 3.7);
    // In an area too small for bars just the title is left. The restore here pairs with the save
    // at the start.
    if (plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }

    // The grid: a line at every step, the bars scaled to the top line.
    const qreal unit = plot.height() / top;
    for (int value = 0; value <= top; value += step) {
        const qreal y = plot.bottom() - value * unit;
        painter.setPen(QPen(value == 0 ? axisColour : gridColour, pen.line));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(noteColour);
        painter.drawText(QRectF(rect.left(), y - line / 2, axisWidth - line * 0.3, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
    }

    // barRects stretches the greatest count over the full height it is given. The area is
    // therefore cut to that count's height on the grid: with 12 under a top line of 15, the
    // tallest bar fills 12/15 of the plot. Passing the whole plot would make the bars disagree
    // with the grid.
    const QRectF barArea(plot.left(), plot.bottom() - greatest * unit, plot.width(),
                         greatest * unit);
    const std::vector<QRectF> bars = barRects(barArea, counts);
    const qreal slot = plot.width() / qreal(counts.size());
    for (size_t i = 0; i < counts.size(); ++i) {
        const QRectF& bar = bars[i];
        // A count of 0 gets neither a bar nor a number, but its label is still drawn below.
        if (counts[i] > 0) {
            // Bars beyond the last colour reuse it, which is how the histogram gets by with a
            // single one. The list must not be empty, or the size minus 1 would wrap around.
            painter.fillRect(bar, colours[std::min(i, colours.size() - 1)]);
            painter.setPen(textColour);
            // The text area reaches one slot past the bar on each side, so a number wider than its
            // bar stays centred over it.
            painter.drawText(
                QRectF(bar.left() - slot, bar.top() - line * 1.1, bar.width() + 2 * slot, line),
                Qt::AlignHCenter | Qt::AlignBottom, QString::number(counts[i]));
        }
        painter.setPen(textColour);
        painter.drawText(
            QRectF(plot.left() + slot * qreal(i), plot.bottom() + line * 0.15, slot, line),
            Qt::AlignHCenter | Qt::AlignTop, labels[qsizetype(i)]);
    }
    painter.restore();
}

// The x of a percentage on the scale across `rect`, kept within it.
qreal xOf(const QRectF& rect, const BoxScale& scale, double percent)
{
    // On a scale from 0 to 200, 50 lies a quarter of the way across and 230 on the right edge. The
    // scale's high must be above its low, as their difference is the divisor.
    const double clamped = std::clamp(percent, scale.low, scale.high);
    return rect.left() + (clamped - scale.low) / (scale.high - scale.low) * rect.width();
}

} // namespace

std::vector<QRectF> barRects(const QRectF& plot, const std::vector<int>& counts)
{
    std::vector<QRectF> bars;
    if (counts.empty())
        return bars;
    // With all counts 0 this is 1, so the bars get height 0 instead of a division by zero.
    const int greatest = std::max(1, *std::max_element(counts.begin(), counts.end()));
    const qreal slot = plot.width() / qreal(counts.size());
    // The bar takes 70 % of its slot and is centred in it: in a plot 100 wide with 5 counts, slots
    // are 20 and bars 14 wide, and the second bar starts at 23.
    const qreal width = slot * 0.7;
    for (size_t i = 0; i < counts.size(); ++i) {
        // Heights are relative to the greatest count: 2 and 4 in a plot 100 high give 50 and 100.
        // A negative count is drawn as 0.
        const qreal height = plot.height() * std::max(0, counts[i]) / greatest;
        bars.emplace_back(plot.left() + slot * qreal(i) + (slot - width) / 2,
                          plot.bottom() - height, width, height);
    }
    return bars;
}

void drawLetterChart(QPainter& painter, const QRectF& rect, const ClassStatistics& figures,
                     const QFont& font)
{
    QStringList labels;
    // The index ties label, count and colour together, so letterName, the letters array and
    // letterColours must keep the same order.
    for (int l = 0; l < ClassStatistics::letterCount; ++l)
        labels << ClassStatistics::letterName(l);
    drawBarChart(painter, rect, StatisticsText::lettersTitle,
                 std::vector<int>(figures.letters.begin(), figures.letters.end()), labels,
                 std::vector<QColor>(std::begin(letterColours), std::end(letterColours)), font);
}

void drawHistogram(QPainter& painter, const QRectF& rect, const ClassStatistics& figures,
                   const QFont& font)
{
    QStringList labels;
    // A bin is labelled with its lower bound, so bin 3 reads "30"; the last one is open upwards.
    for (int b = 0; b < ClassStatistics::binCount; ++b)
        labels << (b == ClassStatistics::binCount - 1 ? QStringLiteral("100+")
                                                      : QString::number(b * 10));
    drawBarChart(painter, rect, StatisticsText::histogramTitle,
                 std::vector<int>(figures.histogram.begin(), figures.histogram.end()), labels,
                 {histogramColour}, font);
}

std::pair<QRectF, QRectF> classChartRects(const QRectF& rect)
{
    // A width of 1000 gives a gap of 40, 345.6 for the letters and 614.4 for the histogram.
    const qreal gap = rect.width() * 0.04;
    const qreal letterWidth = (rect.width() - gap) * 0.36;
    return {QRectF(rect.left(), rect.top(), letterWidth, rect.height()),
            QRectF(rect.left() + letterWidth + gap, rect.top(), rect.width() - letterWidth - gap,
                   rect.height())};
}

void drawClassCharts(QPainter& painter, const QRectF& rect, const ClassStatistics& figures,
                     const QFont& font)
{
    const auto [letters, histogram] = classChartRects(rect);
    drawLetterChart(painter, letters, figures, font);
    drawHistogram(painter, histogram, figures, font);
}

BoxScale boxScaleOf(const std::vector<AssignmentStatistics>& assignments)
{
    // The scale starts from BoxScale's own defaults, which the loop can widen but not narrow.
    BoxScale scale;
    for (const AssignmentStatistics& assignment : assignments) {
        const std::optional<std::array<double, 5>> points = assignment.boxPoints();
        // Assignments that drawBoxPlot shows as a note instead of a box have no say in the scale.
        if (!points || assignment.value == 0)
            continue;
        // Widened outwards to whole tens: points from 43 to 104 ask for 40 to 110, and a least of
        // -3 asks for -10.
        scale.low = std::min(scale.low, std::floor(points->front() / 10) * 10);
        scale.high = std::max(scale.high, std::ceil(points->back() / 10) * 10);
    }
    // One extreme score can widen the scale no further than this; xOf then draws points beyond the
    // limits on the edge.
    scale.low = std::max(scale.low, -100.0);
    scale.high = std::min(scale.high, 200.0);
    return scale;
}

void drawBoxPlot(QPainter& painter, const QRectF& rect, const AssignmentStatistics& figures,
                 const BoxScale& scale, const QFont& font)
{
    painter.save();
    const Pen pen = penFor(painter, font);
    painter.setFont(pen.font);
    // Starts at the first multiple of 25 within the scale: a low of -30 gives -25. drawBoxPlotRows
    // uses the same steps for its marks, so the two loops must change together.
    for (double at = std::ceil(scale.low / 25) * 25; at <= scale.high; at += 25) {
        const qreal x = xOf(rect, scale, at);
        painter.setPen(QPen(at == 0 || at == 100 ? axisColour.lighter(160) : gridColour, pen.line));
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    }

    const std::optional<std::array<double, 5>> points = figures.boxPoints();
    // The grid lines are already drawn and stay behind the note. Without points the note is "no
    // scores", even for an assignment worth 0 points.
    if (!points || figures.value == 0) {
        painter.setPen(noteColour);
        painter.drawText(rect, Qt::AlignCenter,
                         points ? QStringLiteral("0 points") : QStringLiteral("no scores"));
        painter.restore();
        return;
    }
    // Taken by position, so boxPoints must return its five values in this rising order.
    const auto [least, lower, median, upper, greatest] = *points;
    const qreal middle = rect.center().y();
    // The box is bounded by the text as well as by the row: a row 40 high with text 16 high gives
    // 7.2, not 12, so tall rows do not get bulky boxes.
    const qreal half = std::min(rect.height() * 0.3, pen.metrics.height() * 0.45);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(boxLine, pen.line));
    // The order of drawing matters: the line runs from least to greatest, the filled box then
    // covers its middle part, and the median comes last so that the fill does not hide it.
    painter.drawLine(QPointF(xOf(rect, scale, least), middle),
                     QPointF(xOf(rect, scale, greatest), middle));
    for (double end : {least, greatest})
        painter.drawLine(QPointF(xOf(rect, scale, end), middle - half * 0.6),
                         QPointF(xOf(rect, scale, end), middle + half * 0.6));
    const QRectF box(QPointF(xOf(rect, scale, lower), middle - half),
                     QPointF(xOf(rect, scale, upper), middle + half));
    painter.setBrush(boxFill);
    painter.drawRect(box);
    painter.setPen(QPen(boxLine, pen.line * 2.5));
    painter.drawLine(QPointF(xOf(rect, scale, median), middle - half),
                     QPointF(xOf(rect, scale, median), middle + half));
    painter.restore();
}

void drawBoxPlotRows(QPainter& painter, const QRectF& rect,
                     const std::vector<AssignmentStatistics>& assignments, size_t first,
                     size_t count, const BoxScale& scale, const QFont& font)
{
    painter.save();
    const Pen pen = penFor(painter, font);
    painter.setFont(pen.font);
    const qreal line = pen.metrics.height();
    const qreal nameWidth = rect.width() * 0.3;
    // The top 1.4 text heights hold the scale's marks. The strip kept free on the right gives room
    // to the mark centred on the plots' right edge.
    const QRectF plots(rect.left() + nameWidth, rect.top() + line * 1.4,
                       rect.width() - nameWidth - line, rect.height() - line * 1.4);
    // With 23 assignments, first 20 and count 10, rows 20 to 22 are drawn. A first past the end
    // draws no rows.
    const size_t end = std::min(assignments.size(), first + count);
    // Divided by the rows asked for, not those drawn, so a shorter last group keeps the same row
    // height.
    const qreal rowHeight = count > 0 ? plots.height() / qreal(count) : 0;

    // The scale's marks above the rows.
    painter.setPen(noteColour);
    for (double at = std::ceil(scale.low / 25) * 25; at <= scale.high; at += 25) {
        const qreal x = xOf(plots, scale, at);
        painter.drawText(QRectF(x - line * 2, rect.top(), line * 4, line * 1.2),
                         Qt::AlignHCenter | Qt::AlignVCenter,
                         QString::number(at) + QStringLiteral("%"));
    }
    for (size_t a = first; a < end; ++a) {
        const QRectF row(plots.left(), plots.top() + rowHeight * qreal(a - first), plots.width(),
                         rowHeight);
        const AssignmentStatistics& assignment = assignments[a];
        painter.setPen(textColour);
        const QString name = QStringLiteral("%1  %2").arg(assignment.number).arg(assignment.name);
        painter.drawText(QRectF(rect.left(), row.top(), nameWidth - line * 0.5, row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         pen.metrics.elidedText(name, Qt::ElideRight, nameWidth - line * 0.5));
        // Each row draws its own grid lines over its full height. Rows touch and share the scale,
        // so the lines join into unbroken ones below the marks.
        drawBoxPlot(painter, row, assignment, scale, font);
    }
    painter.restore();
}

QImage classChartsImage(const ClassStatistics& figures, const QSize& size, qreal pixelRatio,
                        const QFont& font, const QString& caption)
{
    // A picture leaves the program: it names the class and the day it shows.
    QFont captionFont = font;
    captionFont.setBold(true);
    // The caption's band is added to the given size, so the image comes out taller than asked. It
    // is rounded up because QSize holds whole numbers.
    const int band = int(std::ceil(QFontMetricsF(captionFont).height() + pictureMargin));
    const QSize whole(size.width(), size.height() + band);
    // The image has size times ratio pixels, but with the ratio set the painter works in unscaled
    // units: 800 wide at ratio 2 is 1600 pixels, still drawn as 800. The ratio must be set before
    // the painter is opened.
    QImage image(whole * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    // A new QImage has undefined contents, so the background must be filled before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(captionFont);
    painter.setPen(textColour);
    const QRectF captionRect(pictureMargin, pictureMargin, whole.width() - 2 * pictureMargin,
                             band - pictureMargin / 2);
    painter.drawText(
        captionRect, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(captionFont).elidedText(caption, Qt::ElideRight, captionRect.width()));
    drawClassCharts(painter,
                    QRectF(pictureMargin, band + pictureMargin, size.width() - 2 * pictureMargin,
                           size.height() - 2 * pictureMargin),
                    figures, font);
    return image;
}

} // namespace StatisticsCharts
