#include "ImportPlanText.h"

namespace {

// "1 student", "3 students".
QString counted(qsizetype count, const QString& one, const QString& many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

// A text that adds nothing to the student's points: neither "E" nor a
// number.
bool countsAsZero(const ScoreCell& cell)
{
    return cell.kind() == ScoreCell::Kind::Text && !cell.isExcused() && !cell.strictValue();
}

// Every text the import writes that counts as 0 points, as "Lee, Ann,
// Quiz 1: “absent”", with " (was 8)" where it replaces a score.
QStringList zeroTexts(const GradeSheet& sheet, const ImportPlan& plan)
{
    const int students = sheet.studentCount();
    const int assignments = sheet.assignmentCount();
    QStringList lines;
    for (const ImportPlan::CellWrite& write : plan.writes) {
        if (!countsAsZero(write.cell))
            continue;
        const bool existing = write.student < students && write.assignment < assignments;
        const QString student = write.student < students
                                    ? sheet.studentName(write.student)
                                    : plan.newStudents[size_t(write.student - students)].name;
        const QString assignment =
            write.assignment < assignments
                ? sheet.assignmentName(write.assignment)
                : plan.newAssignments[size_t(write.assignment - assignments)].name;
        QString line = QStringLiteral("%1, %2: \u201c%3\u201d")
                           .arg(student, assignment, write.cell.textValue());
        if (existing && !sheet.score(write.assignment, write.student).isEmpty())
            line += QStringLiteral(" (was %1)")
                        .arg(sheet.score(write.assignment, write.student).displayText());
        lines.append(line);
    }
    return lines;
}

} // namespace

QString importPlanSummary(const QString& fileName, const GradeSheet& sheet, const ImportPlan& plan)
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
    if (const qsizetype texts = zeroTexts(sheet, plan).size(); texts > 0)
        lines << counted(texts, QStringLiteral("of them is a text that counts as 0 points."),
                         QStringLiteral("of them are texts that count as 0 points."));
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

std::vector<DialogService::PlanSection> importPlanSections(const GradeSheet& sheet,
                                                           const ImportPlan& plan)
{
    DialogService::PlanSection students{QStringLiteral("Students added"), plan.studentsAdded};
    DialogService::PlanSection assignments{QStringLiteral("Assignments added"), {}};
    for (const ImportPlan::NewAssignment& assignment : plan.newAssignments) {
        assignments.lines.append(
            QStringLiteral("%1 (%2 points)").arg(assignment.name).arg(assignment.value));
    }
    // The texts that count as 0 have a list of their own, below.
    DialogService::PlanSection changed{QStringLiteral("Scores that change"), {}};
    for (const ImportPlan::Change& change : plan.scoresChanged) {
        if (countsAsZero(ScoreCell::text(change.to)))
            continue;
        changed.lines.append(QStringLiteral("%1, %2: %3 \u2192 %4")
                                 .arg(change.student, change.assignment, change.from, change.to));
    }
    DialogService::PlanSection texts{QStringLiteral("Texts that count as 0 points"),
                                     zeroTexts(sheet, plan)};
    DialogService::PlanSection refused{QStringLiteral("Lines refused"), {}};
    for (const ImportPlan::Refusal& refusal : plan.refused)
        refused.lines.append(QStringLiteral("Line %1: %2").arg(refusal.line).arg(refusal.reason));
    DialogService::PlanSection ignored{QStringLiteral("Columns not read"), {}};
    for (const QString& head : plan.ignoredColumns)
        ignored.lines.append(head.isEmpty() ? QStringLiteral("(a column without a head)") : head);
    return {students, assignments, changed, texts, refused, ignored};
}
