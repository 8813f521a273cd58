#include "PrintReport.h"

#include "NumberText.h"
#include "ReportLayouts.h"

#include <cmath>

QString reportName(int choice)
{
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
    const double number = readTypedNumber(option);
    if (!(number >= 1 && number <= studentCount))
        return -1;
    return int(std::floor(number)) - 1;
}

QString printReport(PrinterSurface& surface, const ReportInput& input, int choice,
                    const QString& option)
{
    surface.setBold(false);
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
        if (!printClassReport(surface, input,
                              option == ReportTexts::nameOption ? ClassReportNames::Names
                                                                : ClassReportNames::Aliases))
            return ReportTexts::noNamedStudents;
        break;
    case ReportKind::IndividualStudent:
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
