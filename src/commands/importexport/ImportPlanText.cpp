#include "ImportPlanText.h"

namespace {

// "1 student", "3 students".
QString counted(qsizetype count, const QString& one, const QString& many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

} // namespace

QString importPlanSummary(const QString& fileName, const ImportPlan& plan)
{
    QStringList lines{QStringLiteral("Importing \u201c%1\u201d:").arg(fileName)};
    QStringList added;
    if (!plan.studentsAdded.isEmpty())
        added << counted(plan.studentsAdded.size(), QStringLiteral("student"),
                         QStringLiteral("students"));
    if (!plan.assignmentsAdded.isEmpty())
        added << counted(plan.assignmentsAdded.size(), QStringLiteral("assignment"),
                         QStringLiteral("assignments"));
    if (!added.isEmpty())
        lines << QStringLiteral("%1 will be added.").arg(added.join(QStringLiteral(" and ")));
    if (plan.scoresSet > 0) {
        lines << QStringLiteral("%1 will be set, %2 of them changed.")
                     .arg(
                         counted(plan.scoresSet, QStringLiteral("score"), QStringLiteral("scores")))
                     .arg(plan.scoresChanged.size());
    }
    if (!plan.changesSheet())
        lines << QStringLiteral("Nothing in the grade sheet will change.");
    if (!plan.refused.empty())
        lines << counted(qsizetype(plan.refused.size()), QStringLiteral("line is refused."),
                         QStringLiteral("lines are refused."));
    if (!plan.ignoredColumns.isEmpty())
        lines << counted(plan.ignoredColumns.size(), QStringLiteral("column is not read."),
                         QStringLiteral("columns are not read."));
    if (plan.changesSheet())
        lines << QStringLiteral("Import changes the sheet; Cancel leaves it as it is.");
    return lines.join(u'\n');
}

std::vector<DialogService::PlanSection> importPlanSections(const ImportPlan& plan)
{
    DialogService::PlanSection students{QStringLiteral("Students added"), plan.studentsAdded};
    DialogService::PlanSection assignments{QStringLiteral("Assignments added"), {}};
    for (const ImportPlan::NewAssignment& assignment : plan.newAssignments) {
        assignments.lines.append(
            QStringLiteral("%1 (%2 points)").arg(assignment.name).arg(assignment.value));
    }
    DialogService::PlanSection changed{QStringLiteral("Scores that change"), {}};
    for (const ImportPlan::Change& change : plan.scoresChanged) {
        changed.lines.append(QStringLiteral("%1, %2: %3 \u2192 %4")
                                 .arg(change.student, change.assignment, change.from, change.to));
    }
    DialogService::PlanSection refused{QStringLiteral("Lines refused"), {}};
    for (const ImportPlan::Refusal& refusal : plan.refused)
        refused.lines.append(QStringLiteral("Line %1: %2").arg(refusal.line).arg(refusal.reason));
    DialogService::PlanSection ignored{QStringLiteral("Columns not read"), {}};
    for (const QString& head : plan.ignoredColumns)
        ignored.lines.append(head.isEmpty() ? QStringLiteral("(a column without a head)") : head);
    return {students, assignments, changed, refused, ignored};
}
