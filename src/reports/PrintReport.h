#pragma once

#include "PrinterSurface.h"
#include "ReportInput.h"

#include <QString>

#include <optional>

// The reports by the numbers the Print command offers.
enum class ReportKind {
    Full = 1,
    Class = 2,
    IndividualStudent = 3,
    Assignment = 4,
    TeacherChart = 5,
    StudentGrade = 6
};

namespace ReportTexts {
inline const QString noStudents = QStringLiteral("There are no students to print a report on.");
inline const QString noStudentsTitle = QStringLiteral("Print Student(s) Report Error");
inline const QString noNamedStudents =
    QStringLiteral("There are no students whose grades you can print.");
inline const QString invalidStudent = QStringLiteral(
    "An invalid student number was given.  Click OK to try again or cancel to quit.");
inline const QString nameOption = QStringLiteral("Name");
inline const QString aliasOption = QStringLiteral("Alias");
} // namespace ReportTexts

// "Full Report", "Class Report", ... as the Print command lists them.
QString reportName(int choice);

// Whether any student has a full name (the Class Report prints only those).
bool hasNamedStudent(const GradeSheet& sheet);

// Whether report `choice` needs students on the sheet (all but 4).
bool reportNeedsStudents(int choice);

// The student (0-based) that report 3's option names: the number it spells,
// a fraction dropped (2.5 selects student 2); -1 when outside 1..S.
int studentOfOption(const QString& option, int studentCount);

// Why report `choice` cannot print from `sheet`, in the Print command's own
// words; empty when it can. Without `option` only what the report needs
// before its options are asked is checked (students on the sheet); with it,
// also report 3's student number and report 2's named students. The Print
// command and qlytool report both refuse through this.
QString reportRefusal(const GradeSheet& sheet, int choice,
                      const std::optional<QString>& option = std::nullopt);

// Prints report `choice` with its option (report 2: "Name" prints full
// names, anything else aliases; report 3: the student number's text,
// see studentOfOption): bold off, the print font for
// every report but the chart (which sets its own), then the report's lines.
// Returns the message that replaces a report that has nothing to print
// (report 2 without named students); empty when the report was laid out.
QString printReport(PrinterSurface& surface, const ReportInput& input, int choice,
                    const QString& option);
