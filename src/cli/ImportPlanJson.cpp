/*
 * Turns an ImportPlan into a JSON object, mapping the changes and refusals entry by entry and
 * copying the counts and name lists across. It reads the plan without applying it, so it serves a
 * dry run and a finished import alike.
 */
#include "ImportPlanJson.h"

#include <QJsonArray>

QJsonObject importPlanToJson(const ImportPlan& plan)
{
    // Both arrays must be complete before the object below is built: it takes them by value, and
    // entries appended later would not show up in it.
    QJsonArray changed;
    for (const ImportPlan::Change& change : plan.scoresChanged) {
        changed.append(QJsonObject{{QStringLiteral("student"), change.student},
                                   {QStringLiteral("assignment"), change.assignment},
                                   {QStringLiteral("from"), change.from},
                                   {QStringLiteral("to"), change.to}});
    }
    QJsonArray refused;
    for (const ImportPlan::Refusal& refusal : plan.refused) {
        refused.append(QJsonObject{{QStringLiteral("line"), refusal.line},
                                   {QStringLiteral("reason"), refusal.reason}});
    }
    return QJsonObject{
        {QStringLiteral("studentsAdded"), QJsonArray::fromStringList(plan.studentsAdded)},
        {QStringLiteral("assignmentsAdded"), QJsonArray::fromStringList(plan.assignmentsAdded)},
        {QStringLiteral("scoresSet"), plan.scoresSet},
        {QStringLiteral("idsSet"), plan.idsSet},
        {QStringLiteral("scoresChanged"), changed},
        {QStringLiteral("refused"), refused},
        {QStringLiteral("ignoredColumns"), QJsonArray::fromStringList(plan.ignoredColumns)},
    };
}
