/*
 * Turns a FillPlan into the text that the teacher confirms before a gradebook file is filled.
 * fillPlanSummary gives the counts in sentences and fillPlanSections the single items behind them,
 * so a new kind of finding in the plan needs a place in both. Both only read the plan and the
 * sheet, and share the helpers for counting words and naming assignments.
 */
#include "FillPlanText.h"

namespace {

// "1 score", "3 scores".
QString counted(qsizetype count, const QString& one, const QString& many)
{
    // Only 1 takes the singular, so 0 gives "0 scores". The number goes in first, and as digits
    // cannot look like a place marker, the second arg finds only its own place.
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

// An assignment as the plan names it: "Quiz 1 (#3)", by its number alone
// when it has no name.
QString assignmentName(const GradeSheet& sheet, int assignment)
{
    const QString name = sheet.assignmentName(assignment);
    // Assignments are counted from 0 in the sheet and from 1 for the teacher: index 2 is shown as
    // "#3".
    const QString number = QStringLiteral("#%1").arg(assignment + 1);
    // A name of spaces only counts as no name. The number always stays, which keeps two
    // assignments of the same name apart.
    return name.trimmed().isEmpty() ? number : QStringLiteral("%1 (%2)").arg(name, number);
}

} // namespace

QString fillPlanSummary(const QString& fileName, const FillPlan& plan)
{
    QStringList lines{QStringLiteral("Filling in \u201c%1\u201d:").arg(fileName)};
    // Stated even when nothing is filled, as "0 scores will be filled in from 0 columns.", whereas
    // the findings below appear only when there are some.
    lines << QStringLiteral("%1 will be filled in from %2.")
                 .arg(counted(plan.filled, QStringLiteral("score"), QStringLiteral("scores")),
                      counted(qsizetype(plan.columns.size()), QStringLiteral("column"),
                              QStringLiteral("columns")));
    // Here the singular and plural texts are whole sentence ends, because the verb changes with
    // the count as well: "1 score already holds", "2 scores already hold".
    if (plan.unchanged > 0)
        lines << counted(plan.unchanged, QStringLiteral("score already holds what it would get."),
                         QStringLiteral("scores already hold what they would get."));
    // The cast turns the container's size into the signed type that counted takes; the Qt lists
    // below need none.
    if (!plan.pointsDiffer.empty())
        lines << counted(qsizetype(plan.pointsDiffer.size()),
                         QStringLiteral("column has another point value than its assignment."),
                         QStringLiteral("columns have another point value than their "
                                        "assignments."));
    if (!plan.studentsNotInFile.isEmpty())
        lines << counted(plan.studentsNotInFile.size(),
                         QStringLiteral("student of the sheet is not in the file."),
                         QStringLiteral("students of the sheet are not in the file."));
    if (!plan.linesNotMatched.empty())
        lines << counted(qsizetype(plan.linesNotMatched.size()),
                         QStringLiteral("line matches no student and is kept as it is."),
                         QStringLiteral("lines match no student and are kept as they are."));
    if (!plan.assignmentsNotInFile.isEmpty())
        lines << counted(plan.assignmentsNotInFile.size(),
                         QStringLiteral("assignment has no column in the file."),
                         QStringLiteral("assignments have no column in the file."));
    // Closes the summary whatever was found, since accepting the plan does not yet write anything:
    // the save dialog follows.
    lines << QStringLiteral("Everything else of the file stays as it is. The downloaded file is "
                            "not changed: the filled file is saved where you choose next.");
    return lines.join(u'\n');
}

std::vector<DialogService::PlanSection> fillPlanSections(const GradeSheet& sheet,
                                                         const FillPlan& plan)
{
    // A section is a title and its lines; the lines start empty and are filled from the plan in
    // the plan's own order.
    DialogService::PlanSection columns{QStringLiteral("Columns filled"), {}};
    // A line pairs the file's column head with the sheet's assignment, so that a wrong match can
    // be seen before it is accepted.
    for (const FillPlan::Column& column : plan.columns)
        columns.lines.append(QStringLiteral("%1 \u2192 %2")
                                 .arg(column.head, assignmentName(sheet, column.assignment)));
    DialogService::PlanSection points{QStringLiteral("Point values that differ"), {}};
    for (const FillPlan::PointsDifference& difference : plan.pointsDiffer)
        points.lines.append(QStringLiteral("%1: %2 points in the file, %3 in the sheet")
                                .arg(difference.head, difference.filePoints)
                                .arg(sheet.assignmentValue(difference.assignment)));
    // This list and the one of assignments without a column are ready text in the plan and are
    // taken over unchanged.
    DialogService::PlanSection students{QStringLiteral("Students not in the file"),
                                        plan.studentsNotInFile};
    DialogService::PlanSection lines{QStringLiteral("Lines that match no student"), {}};
    // The reason goes in last, so a percent sign in it is not searched for further places.
    for (const FillPlan::UnmatchedLine& line : plan.linesNotMatched)
        lines.lines.append(QStringLiteral("Line %1: %2").arg(line.line).arg(line.reason));
    DialogService::PlanSection assignments{QStringLiteral("Assignments without a column"),
                                           plan.assignmentsNotInFile};
    // Sections without findings are handed over too, so the result has the same five in the same
    // order each time.
    return {columns, points, students, lines, assignments};
}
