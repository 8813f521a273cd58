/*
 * Turns an import plan into the wording of the plan dialog in two steps. One pass over the cells
 * the plan writes collects the texts that count as 0 points; the summary and the lists are then
 * built from the plan and that collection, so both agree on it. Only the pass reports progress and
 * can be stopped, and a stopped pass yields no wording at all. The sheet has to be the one from
 * before the merge, since old scores are read from it and indexes past its counts are looked up
 * among the plan's new students and assignments.
 */
#include "ImportPlanText.h"

#include <optional>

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
std::optional<QStringList> zeroTexts(const GradeSheet& sheet, const ImportPlan& plan,
                                     const ProgressReport& progress)
{
    // Indexes from these counts upwards mean students and assignments the import adds: with 20
    // students in the sheet, s = 22 is plan.newStudents[2].
    const int students = sheet.studentCount();
    const int assignments = sheet.assignmentCount();
    QStringList lines;
    const bool done = forEachImportedCell(
        sheet, plan,
        [&](int s, int a, const ScoreCell& cell) {
            if (!countsAsZero(cell))
                return;
            // Only a student and an assignment that are both in the sheet already can have an old
            // score. The test also keeps sheet.score() from being called below with an index the
            // sheet does not have yet.
            const bool existing = s < students && a < assignments;
            const QString student =
                s < students ? sheet.studentName(s) : plan.newStudents[size_t(s - students)].name;
            const QString assignment = a < assignments
                                           ? sheet.assignmentName(a)
                                           : plan.newAssignments[size_t(a - assignments)].name;
            // The three texts are put in by one call of arg(), so a "%1" inside a name or a score
            // is not taken for a place to fill.
            QString line =
                QStringLiteral("%1, %2: \u201c%3\u201d").arg(student, assignment, cell.textValue());
            // A cell that was empty before replaces nothing and gets no "(was ...)".
            if (existing && !sheet.score(a, s).isEmpty())
                line += QStringLiteral(" (was %1)").arg(sheet.score(a, s).displayText());
            lines.append(line);
        },
        progress);
    // The lines found before a stop are dropped, so that a partial list cannot pass for the full
    // one.
    if (!done)
        return std::nullopt;
    return lines;
}

QString summaryOf(const QString& fileName, const ImportPlan& plan, const QStringList& texts,
                  bool weighted)
{
    QStringList lines{QStringLiteral("Importing \u201c%1\u201d:").arg(fileName)};
    // Holds one or both parts, as "2 students and 1 assignment will be added."
    QStringList added;
    if (!plan.studentsAdded.isEmpty())
        added << counted(plan.studentsAdded.size(), QStringLiteral("student"),
                         QStringLiteral("students"));
    if (!plan.assignmentsAdded.isEmpty())
        added << counted(plan.assignmentsAdded.size(), QStringLiteral("assignment"),
                         QStringLiteral("assignments"));
    if (!added.isEmpty())
        lines << QStringLiteral("%1 will be added.").arg(added.join(QStringLiteral(" and ")));
    if (weighted && !plan.assignmentsAdded.isEmpty())
        lines << QStringLiteral(
            "Each assignment added is counted in no category until you give it one.");
    if (plan.scoresSet > 0) {
        lines << QStringLiteral("%1 will be set, %2 of them changed.")
                     .arg(
                         counted(plan.scoresSet, QStringLiteral("score"), QStringLiteral("scores")))
                     .arg(plan.scoresChanged.size());
    }
    // "of them" means the scores of the line before, so this line has to stay right after that
    // one.
    if (!texts.isEmpty())
        lines << counted(texts.size(), QStringLiteral("of them is a text that counts as 0 points."),
                         QStringLiteral("of them are texts that count as 0 points."));
    if (plan.idsSet > 0)
        lines << QStringLiteral("The school IDs or e-mails of %1 will be set.")
                     .arg(counted(plan.idsSet, QStringLiteral("student"),
                                  QStringLiteral("students")));
    // Decided once for two lines of which exactly one appears: that nothing will change, or the
    // closing one about Import and Cancel. An import that only sets IDs or e-mails counts as a
    // change.
    const bool changes = plan.changesSheet() || plan.changesRoster();
    if (!changes)
        lines << QStringLiteral("Nothing in the grade sheet will change.");
    if (!plan.refused.empty())
        lines << counted(qsizetype(plan.refused.size()), QStringLiteral("line is refused."),
                         QStringLiteral("lines are refused."));
    if (!plan.ignoredColumns.isEmpty())
        lines << counted(plan.ignoredColumns.size(), QStringLiteral("column is not read."),
                         QStringLiteral("columns are not read."));
    if (changes)
        lines << QStringLiteral("Import changes the sheet; Cancel leaves it as it is.");
    return lines.join(u'\n');
}

// Gives the six sections in a fixed order, also those without lines.
std::vector<DialogService::PlanSection> sectionsOf(const ImportPlan& plan, const QStringList& texts)
{
    DialogService::PlanSection students{QStringLiteral("Students added"), plan.studentsAdded};
    DialogService::PlanSection assignments{QStringLiteral("Assignments added"), {}};
    for (const ImportPlan::NewAssignment& assignment : plan.newAssignments) {
        assignments.lines.append(
            QStringLiteral("%1 (%2 points)").arg(assignment.name).arg(assignment.value));
    }
    // The texts that count as 0 have a list of their own, below.
    DialogService::PlanSection changed{QStringLiteral("Scores that change"), {}};
    // This list can be shorter than the number of changed scores in the summary, which includes
    // the texts left out here.
    for (const ImportPlan::Change& change : plan.scoresChanged) {
        // The new value is put into a text cell to pass the same test as in zeroTexts: "85" reads
        // as a number and is listed here, while "absent" does not and stands in the list of zeroes
        // with the score it replaces.
        if (countsAsZero(ScoreCell::text(change.to)))
            continue;
        changed.lines.append(QStringLiteral("%1, %2: %3 \u2192 %4")
                                 .arg(change.student, change.assignment, change.from, change.to));
    }
    DialogService::PlanSection zeroes{QStringLiteral("Texts that count as 0 points"), texts};
    DialogService::PlanSection refused{QStringLiteral("Lines refused"), {}};
    for (const ImportPlan::Refusal& refusal : plan.refused)
        refused.lines.append(QStringLiteral("Line %1: %2").arg(refusal.line).arg(refusal.reason));
    DialogService::PlanSection ignored{QStringLiteral("Columns not read"), {}};
    // A column with an empty head would otherwise show as a blank line.
    for (const QString& head : plan.ignoredColumns)
        ignored.lines.append(head.isEmpty() ? QStringLiteral("(a column without a head)") : head);
    return {students, assignments, changed, zeroes, refused, ignored};
}

} // namespace

std::optional<ImportPlanText> describeImportPlan(const QString& fileName, const GradeSheet& sheet,
                                                 const ImportPlan& plan,
                                                 const ProgressReport& progress, bool weighted)
{
    // The texts are found in one pass over the file's cells, for both.
    const std::optional<QStringList> texts = zeroTexts(sheet, plan, progress);
    if (!texts)
        return std::nullopt;
    return ImportPlanText{summaryOf(fileName, plan, *texts, weighted), sectionsOf(plan, *texts)};
}
