/*
 * Makes the texts, items and line groups that several report layouts share, so that they show
 * dates, numbers, ranks and totals alike. The figures come from the last recalculation and the
 * names from the sheet; student() and assignment() bridge the two when the sheet has more entries
 * than the figures. The print functions add lines to the surface but leave ending the document to
 * the layout.
 */
#include "ReportText.h"

#include "NumberText.h"
#include "Rounding.h"

#include <algorithm>

namespace ReportText {

namespace {

// The locale's long time format with its time-zone fields taken out, so a
// report reads "9:30:00 AM" as the teacher's clock shows it.
QString longTimeFormatWithoutZone(const QLocale& locale)
{
    // A format "h:mm:ss AP tttt" comes out as "h:mm:ss AP": the four letters are dropped in the
    // loop and the blank before them by the final trim.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        // Quotes enclose literal text in a Qt time format. They are copied along with it, so a "t"
        // inside a quoted word stays; a doubled quote switches the state twice and leaves it
        // unchanged.
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        result += c;
    }
    return result.trimmed();
}

} // namespace

QString dateText(const ReportInput& input)
{
    return input.locale.toString(input.at.date(), QLocale::ShortFormat);
}

QString timeText(const ReportInput& input)
{
    return input.locale.toString(input.at.time(), longTimeFormatWithoutZone(input.locale));
}

const StudentFigures& student(const ReportInput& input, int s)
{
    // Static because a reference is returned, which must stay valid after the call. Just the upper
    // bound is tested, so s must not be negative.
    static const StudentFigures blank;
    return s < int(input.figures.students.size()) ? input.figures.students[s] : blank;
}

const AssignmentFigures& assignment(const ReportInput& input, int a)
{
    // As in student(): one shared blank entry that outlives the call, for an index past the end of
    // the figures.
    static const AssignmentFigures blank;
    return a < int(input.figures.assignments.size()) ? input.figures.assignments[a] : blank;
}

QString classAverageText(const ReportInput& input)
{
    return input.figures.classAverage ? numberText(*input.figures.classAverage) : QString();
}

PrintItem numberItem(int column, double value)
{
    // The blank in front keeps the digits in place whatever the sign: 8 and -8 both have their
    // digit one character after the start of the item.
    return {column, (value < 0 ? QString() : QStringLiteral(" ")) + numberText(value) +
                        QStringLiteral(" ")};
}

PrintItem cellItem(int column, const ScoreCell& cell)
{
    switch (cell.kind()) {
    case ScoreCell::Kind::Whole:
        return numberItem(column, cell.wholeValue());
    case ScoreCell::Kind::Real:
        return numberItem(column, cell.realValue());
    case ScoreCell::Kind::Text:
        return {column, cell.textValue()};
    case ScoreCell::Kind::Empty:
        break;
    }
    // An empty cell still yields an item at its column, so callers can list it among a line's
    // items without a special case.
    return {column, QString()};
}

void printHeaderBlock(PrinterSurface& surface, const ReportInput& input, const QString& title,
                      const QString& dateLead, bool withClassAverage)
{
    printHeaderBlock(surface, input, title, dateLead, withClassAverage, input.sheet.title());
}

void printHeaderBlock(PrinterSurface& surface, const ReportInput& input, const QString& title,
                      const QString& dateLead, bool withClassAverage, const QString& className)
{
    surface.printLine(title);
    if (!input.schoolName.isEmpty())
        surface.printLine(QStringLiteral("School: ") + input.schoolName);
    if (!className.isEmpty())
        surface.printLine(QStringLiteral("Class: ") + className);
    surface.printLine(dateLead + dateText(input) + QStringLiteral(" at ") + timeText(input));
    if (!input.teacherName.isEmpty())
        surface.printLine(QStringLiteral("Teacher: ") + input.teacherName);
    if (withClassAverage)
        surface.printLine(QStringLiteral("Class Average: ") + classAverageText(input) +
                          QStringLiteral("%"));
    surface.printEmptyLine();
    surface.printEmptyLine();
}

QStringList droppedScores(const GradeSheet& sheet, const PolicyFigures& policy, int s)
{
    QStringList scores;
    for (int a : policy.droppedOf(s))
        scores.append(QStringLiteral("%1 (%2 / %3)")
                          .arg(sheet.assignmentName(a), sheet.score(a, s).displayText())
                          .arg(sheet.assignmentValue(a)));
    return scores;
}

bool dropsScores(const PolicyFigures& policy)
{
    // A policy without categories gives false.
    return std::any_of(policy.categories.begin(), policy.categories.end(),
                       [](const PolicyCategory& c) { return c.dropLowest > 0; });
}

QString percentText(const StudentFigures& figures)
{
    return figures.graded ? figures.percentage + QStringLiteral(" %") : QString();
}

QString classRankLine(const ReportInput& input, int s)
{
    const StudentFigures& figures = student(input, s);
    // Under a policy the total counts the percentages that were ranked; without one it is every
    // student on the sheet, named or not.
    const qsizetype ranked = input.figures.policy
                                 ? qsizetype(input.figures.sortedPercentages.size())
                                 : input.sheet.studentCount();
    // The rank goes in as text, since a number could not leave its place empty.
    return QStringLiteral("Class Rank: %1 (out of %2 students)")
        .arg(figures.graded ? QString::number(figures.rank) : QString())
        .arg(ranked);
}

void printStudentLines(PrinterSurface& surface, const ReportInput& input, int s)
{
    surface.printLine(QStringLiteral("Student: ") + input.sheet.studentName(s));
    surface.printLine(classRankLine(input, s));
    surface.printEmptyLine();
    surface.printEmptyLine();
}

void printTotalLine(PrinterSurface& surface, const ReportInput& input, int s)
{
    const StudentFigures& figures = student(input, s);
    // The number items start at 30 and 39, the columns the Full Report gives score and value, so
    // the totals stand under them.
    surface.printLine({{0, QStringLiteral("Total: ")},
                       numberItem(30, figures.pointsEarned),
                       {37, QStringLiteral("/")},
                       numberItem(39, figures.pointsPossible),
                       {46, percentText(figures)},
                       {55, QStringLiteral("Grade: ") + figures.letterGrade}});
}

} // namespace ReportText
