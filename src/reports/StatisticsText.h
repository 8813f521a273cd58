#pragma once

#include "ClassStatistics.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The texts that show the class statistics, the same in the window, on
// paper and in a picture's place in plain text.
namespace StatisticsText {

inline const QString windowTitle = QStringLiteral("Class Statistics");
// The titles of the two class charts.
inline const QString lettersTitle = QStringLiteral("Letter grades");
inline const QString histogramTitle = QStringLiteral("Percentages");

// What the saved picture says above its charts: "Class Statistics: Math,
// 18 Dec 2026" (without a sheet name "Class Statistics, 18 Dec 2026"), the
// date in the locale's short form as the printed pages write it.
QString pictureCaption(const QString& sheetName, const QDate& date, const QLocale& locale);

// A figure to one decimal, halves to the even neighbour ("87.3", "100");
// "-" when there is none.
QString figure(const std::optional<double>& value);
// The same followed by "%" when there is a figure.
QString percent(const std::optional<double>& value);

// "0-9.9" ... "90-99.9", "100+": the labels of the histogram's bins.
QString binLabel(int bin);

// "Letter grades: A 3, B 5, C 7, D 4, E 2, F 4"
QString lettersLine(const ClassStatistics& figures);
// "Percentages: 0-9.9: 0, 10-19.9: 1, ..., 100+: 2"
QString histogramLine(const ClassStatistics& figures);
// "Quiz 1: least 40%, lower quartile 62.5%, median 75%, upper quartile 85%,
// greatest 100%", in percent of the point value ("Quiz 1: no scores" without
// counted cells, in points for a 0-point assignment).
QString boxPlotLine(const AssignmentStatistics& figures);

// The class figures as label and value pairs, in the order shown:
// Students, Mean, Median, Standard deviation, Lowest, Highest.
QList<std::pair<QString, QString>> classFigures(const ClassStatistics& figures);

// The heads of the category table of a grading policy and one category's
// row under them; `weight` is its share of the weights as shown ("20 %"),
// "-" without weights.
QStringList categoryHeads();
QStringList categoryRow(const CategoryStatistics& figures, const QString& weight);

// The rows of the category table under a grading policy, one per category,
// with its share of the weights ("-" without weights).
std::vector<QStringList> categoryRows(const SheetStatistics& statistics,
                                      const PolicyFigures& policy);

// The heads of the students' table under a grading policy: "Student", each
// category's name, and "Dropped" when a category drops scores.
QStringList studentCategoryHeads(const PolicyFigures& policy);
// Student s's row under them: the name, the student's percentage in each
// category ("-" without points possible there), and the scores dropped in
// words ("Quiz 1 (8 / 10), Quiz 3 (5 / 10)", or "none").
QStringList studentCategoryRow(const GradeSheet& sheet, const PolicyFigures& policy, int s);

// The heads of the assignment table and one assignment's row under them.
QStringList assignmentHeads();
QStringList assignmentRow(const AssignmentStatistics& figures);

} // namespace StatisticsText
