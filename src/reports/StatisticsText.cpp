/*
 * Turns computed statistics into labels, lines and table rows, without computing any statistics
 * itself. Nearly all measured figures pass through figure or percent, so rounding and the "-" for
 * a missing value are decided in one place. Each row function yields its cells in the order of its
 * heads function, and the two must be changed together.
 */
#include "StatisticsText.h"

#include "NumberText.h"
#include "ReportText.h"
#include "Rounding.h"

namespace StatisticsText {

QString pictureCaption(const QString& sheetName, const QDate& date, const QLocale& locale)
{
    const QString named =
        sheetName.isEmpty() ? windowTitle : windowTitle + QStringLiteral(": ") + sheetName;
    return named + QStringLiteral(", ") + locale.toString(date, QLocale::ShortFormat);
}

QString figure(const std::optional<double>& value)
{
    if (!value)
        return QStringLiteral("-");
    // Scaled by ten, rounded to a whole number and scaled back: 87.25 becomes 872.5, then 872, and
    // shows as 87.2, while 87.75 becomes 877.5, then 878, and shows as 87.8.
    return numberText(roundHalfEven(*value * 10) / 10);
}

QString percent(const std::optional<double>& value)
{
    // A missing value stays a plain "-", with no percent sign behind it.
    return value ? figure(value) + QStringLiteral("%") : figure(value);
}

QString binLabel(int bin)
{
    // The last bin has no upper end, so it gets a label of its own; a greater index would get the
    // same one.
    if (bin >= ClassStatistics::binCount - 1)
        return QStringLiteral("100+");
    // Bin 3 gives 30 and 39, hence "30-39.9". The ".9" is fixed text: the dot ends the place
    // marker %2.
    return QStringLiteral("%1-%2.9").arg(bin * 10).arg(bin * 10 + 9);
}

QString lettersLine(const ClassStatistics& figures)
{
    QStringList parts;
    for (int l = 0; l < ClassStatistics::letterCount; ++l)
        parts << ClassStatistics::letterName(l) + QStringLiteral(" ") +
                     QString::number(figures.letters[size_t(l)]);
    return lettersTitle + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

QString histogramLine(const ClassStatistics& figures)
{
    QStringList parts;
    // Bins with a count of 0 are listed too, so the line has the same entries for every class.
    for (int b = 0; b < ClassStatistics::binCount; ++b)
        parts << binLabel(b) + QStringLiteral(": ") + QString::number(figures.histogram[size_t(b)]);
    return histogramTitle + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

QString boxPlotLine(const AssignmentStatistics& figures)
{
    const std::optional<std::array<double, 5>> points = figures.boxPoints();
    if (!points)
        return figures.name + QStringLiteral(": no scores");
    // A percentage of 0 points does not exist, so such an assignment is told in points.
    const QString unit = figures.value != 0 ? QStringLiteral("%") : QStringLiteral(" points");
    // In the order of the five box points, since the loop below pairs names and points by index.
    const QString names[] = {QStringLiteral("least"), QStringLiteral("lower quartile"),
                             QStringLiteral("median"), QStringLiteral("upper quartile"),
                             QStringLiteral("greatest")};
    QStringList parts;
    for (size_t i = 0; i < points->size(); ++i)
        parts << names[i] + QStringLiteral(" ") + figure((*points)[i]) + unit;
    return figures.name + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

QList<std::pair<QString, QString>> classFigures(const ClassStatistics& figures)
{
    const std::optional<Spread>& p = figures.percentages;
    // Picks one member of the spread, or nothing when there is no spread, so that each figure
    // below turns into "-" without a check of its own.
    const auto of = [&](double Spread::*member) {
        return p ? std::optional<double>((*p).*member) : std::nullopt;
    };
    // The number of students is a plain count and shows even without percentages. The standard
    // deviation goes through figure, so it carries no percent sign.
    return {{QStringLiteral("Students"), QString::number(figures.students)},
            {QStringLiteral("Mean"), percent(of(&Spread::mean))},
            {QStringLiteral("Median"), percent(of(&Spread::median))},
            {QStringLiteral("Standard deviation"), figure(of(&Spread::sd))},
            {QStringLiteral("Lowest"), percent(of(&Spread::least))},
            {QStringLiteral("Highest"), percent(of(&Spread::greatest))}};
}

QStringList categoryHeads()
{
    return {QStringLiteral("Category"), QStringLiteral("Weight"), QStringLiteral("Students"),
            QStringLiteral("Mean"),     QStringLiteral("Median"), QStringLiteral("Low"),
            QStringLiteral("High")};
}

QStringList categoryRow(const CategoryStatistics& figures, const QString& weight)
{
    // A category without percentages still gets its full row of seven cells, with "-" in the last
    // four.
    const std::optional<Spread>& p = figures.percentages;
    const auto of = [&](double Spread::*member) {
        return p ? std::optional<double>((*p).*member) : std::nullopt;
    };
    return {figures.name,
            weight,
            QString::number(figures.students),
            percent(of(&Spread::mean)),
            percent(of(&Spread::median)),
            percent(of(&Spread::least)),
            percent(of(&Spread::greatest))};
}

std::vector<QStringList> categoryRows(const SheetStatistics& statistics,
                                      const PolicyFigures& policy)
{
    std::vector<QStringList> rows;
    if (!statistics.categories)
        return rows;
    // The index c is used for both lists, so the statistics must hold the categories in the
    // policy's order and no more of them than the policy has.
    for (size_t c = 0; c < statistics.categories->size(); ++c) {
        // Asking figure for a missing value gives the same "-" as elsewhere in the table.
        const QString weight =
            policy.weighted ? weightShareText(policy.categories, c) : figure(std::nullopt);
        rows.push_back(categoryRow((*statistics.categories)[c], weight));
    }
    return rows;
}

QStringList studentCategoryHeads(const PolicyFigures& policy)
{
    QStringList heads{QStringLiteral("Student")};
    for (const PolicyCategory& category : policy.categories)
        heads << category.name;
    // studentCategoryRow adds its last cell under the same condition; if the two differed, heads
    // and cells would no longer match.
    if (ReportText::dropsScores(policy))
        heads << QStringLiteral("Dropped");
    return heads;
}

QStringList studentCategoryRow(const GradeSheet& sheet, const PolicyFigures& policy, int s)
{
    QStringList row{sheet.studentName(s)};
    // Per mille to percent: 873 becomes 87.3 and shows as "87.3%". Dividing by 10.0 keeps the
    // decimal for whole numbers too.
    for (const CategoryFigures& category : policy.categoriesOf(s))
        row << percent(category.perMille ? std::optional<double>(*category.perMille / 10.0)
                                         : std::nullopt);
    if (ReportText::dropsScores(policy)) {
        const QStringList dropped = ReportText::droppedScores(sheet, policy, s);
        row << (dropped.isEmpty() ? QStringLiteral("none") : dropped.join(QStringLiteral(", ")));
    }
    return row;
}

// Thirteen heads, as many as the printed table has tab stops; a further column needs a stop there
// as well.
QStringList assignmentHeads()
{
    return {QStringLiteral("#"),       QStringLiteral("Assignment"), QStringLiteral("Value"),
            QStringLiteral("Counted"), QStringLiteral("Excused"),    QStringLiteral("Empty"),
            QStringLiteral("Zeros"),   QStringLiteral("Mean"),       QStringLiteral("Median"),
            QStringLiteral("SD"),      QStringLiteral("Low"),        QStringLiteral("High"),
            QStringLiteral("Mean %")};
}

QStringList assignmentRow(const AssignmentStatistics& figures)
{
    // Mean to High come from the scores and show without a percent sign. The last cell comes from
    // meanPercent, a value of its own that can be missing independently of the spread.
    const std::optional<Spread>& s = figures.scores;
    const auto of = [&](double Spread::*member) {
        return s ? std::optional<double>((*s).*member) : std::nullopt;
    };
    return {QString::number(figures.number),  figures.name,
            QString::number(figures.value),   QString::number(figures.counted),
            QString::number(figures.excused), QString::number(figures.empty),
            QString::number(figures.zeros),   figure(of(&Spread::mean)),
            figure(of(&Spread::median)),      figure(of(&Spread::sd)),
            figure(of(&Spread::least)),       figure(of(&Spread::greatest)),
            percent(figures.meanPercent)};
}

} // namespace StatisticsText
