/*
 * Turns a report number and its option text into a printed report. reportRefusal tells beforehand,
 * without touching a surface, why a report cannot be printed; printReport then sets the surface up
 * and hands over to one layout function. Both read a student option through studentOfOption, so
 * they agree on which student it means.
 */
#include "PrintReport.h"

#include "NumberChoice.h"
#include "NumberText.h"
#include "ReportLayouts.h"

#include <cmath>

QString reportName(int choice)
{
    // The cast accepts a number outside the enumeration; it matches no case and ends at the
    // general name below.
    switch (ReportKind(choice)) {
    case ReportKind::Full:
        return QStringLiteral("Full Report");
    case ReportKind::Class:
        return QStringLiteral("Class Report");
    case ReportKind::IndividualStudent:
        return QStringLiteral("Individual Student Report");
    case ReportKind::Assignment:
        return QStringLiteral("Assignment Report");
    case ReportKind::TeacherChart:
        return QStringLiteral("Teacher Report");
    case ReportKind::StudentGrade:
        return QStringLiteral("Student Grade Report");
    }
    return QStringLiteral("Report");
}

bool hasNamedStudent(const GradeSheet& sheet)
{
    for (int s = 0; s < sheet.studentCount(); ++s) {
        if (!sheet.studentName(s).isEmpty())
            return true;
    }
    return false;
}

bool reportNeedsStudents(int choice)
{
    return ReportKind(choice) != ReportKind::Assignment;
}

int studentOfOption(const QString& option, int studentCount)
{
    return reportStudentIndex(readTypedNumber(option), studentCount).value_or(-1);
}

QString reportRefusal(const GradeSheet& sheet, int choice, const std::optional<QString>& option)
{
    // Checked before the option, so an empty sheet gives this message even when the student number
    // is wrong too.
    if (reportNeedsStudents(choice) && sheet.studentCount() == 0)
        return ReportTexts::noStudents;
    // An absent option ends the checks here, while an empty text counts as given and is checked
    // further.
    if (!option)
        return QString();
    if (ReportKind(choice) == ReportKind::IndividualStudent &&
        studentOfOption(*option, sheet.studentCount()) < 0)
        return ReportTexts::invalidStudent;
    if (ReportKind(choice) == ReportKind::Class && !hasNamedStudent(sheet))
        return ReportTexts::noNamedStudents;
    return QString();
}

QString printReport(PrinterSurface& surface, const ReportInput& input, int choice,
                    const QString& option)
{
    surface.setBold(false);
    // Bold is already off for the chart as well; the orientation and font are left for it to set.
    if (ReportKind(choice) != ReportKind::TeacherChart) {
        surface.setOrientation(PrinterSurface::Orientation::Portrait);
        surface.setFontName(input.printFont.name);
        surface.setFontSize(input.printFont.size);
    }
    switch (ReportKind(choice)) {
    case ReportKind::Full:
        printFullReport(surface, input);
        break;
    case ReportKind::Class:
        // The comparison is exact, so "name" in small letters prints aliases.
        if (!printClassReport(surface, input,
                              option == ReportTexts::nameOption ? ClassReportNames::Names
                                                                : ClassReportNames::Aliases))
            return ReportTexts::noNamedStudents;
        break;
    case ReportKind::IndividualStudent:
        // A number that reportRefusal turns down arrives here as -1.
        printStudentReport(surface, input, studentOfOption(option, input.sheet.studentCount()));
        break;
    case ReportKind::Assignment:
        printAssignmentReport(surface, input);
        break;
    case ReportKind::TeacherChart:
        printTeacherChart(surface, input);
        break;
    case ReportKind::StudentGrade:
        printGradeReport(surface, input);
        break;
    }
    return QString();
}
