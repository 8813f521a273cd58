/*
 * Turns a FillPlan into a JSON object for printing: the nested lists are built first and then
 * placed in the object with the counts and name lists. QJsonObject keeps its keys sorted, so the
 * order written here does not decide the printed order.
 */
#include "FillPlanJson.h"

#include <QJsonArray>

QJsonObject fillPlanToJson(const FillPlan& plan, const std::optional<QString>& file)
{
    QJsonArray columns;
    for (const FillPlan::Column& column : plan.columns) {
        // The plan counts assignments from 0, so index 0 is shown as 1; line numbers below go out
        // unchanged.
        columns.append(QJsonObject{{QStringLiteral("head"), column.head},
                                   {QStringLiteral("assignment"), column.assignment + 1}});
    }
    QJsonArray lines;
    for (const FillPlan::UnmatchedLine& line : plan.linesNotMatched) {
        lines.append(QJsonObject{{QStringLiteral("line"), line.line},
                                 {QStringLiteral("reason"), line.reason}});
    }
    return QJsonObject{
        {QStringLiteral("file"), file ? QJsonValue(*file) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("filled"), plan.filled},
        {QStringLiteral("unchanged"), plan.unchanged},
        {QStringLiteral("columns"), columns},
        {QStringLiteral("studentsNotInFile"), QJsonArray::fromStringList(plan.studentsNotInFile)},
        {QStringLiteral("linesNotMatched"), lines},
        {QStringLiteral("assignmentsNotInFile"),
         QJsonArray::fromStringList(plan.assignmentsNotInFile)},
    };
}
