#pragma once

#include "PrinterSurface.h"
#include "ReportInput.h"

// The six reports, each printed on the surface as it stands (font and bold
// set by the caller, except for the chart, which sets its own). Students and
// assignments are 0-based here.

// 1: a page per named student with every named assignment, its score, value
// and percent, and the student's total.
void printFullReport(PrinterSurface& surface, const ReportInput& input);

// 2: one total line per named student, by full name or alias. False, with
// nothing printed, when no student has a full name.
enum class ClassReportNames { Names, Aliases };
bool printClassReport(PrinterSurface& surface, const ReportInput& input, ClassReportNames names);

// 3: one student's assignments and total; an empty document when the
// student has no full name.
void printStudentReport(PrinterSurface& surface, const ReportInput& input, int student);

// 4: every assignment's number, name and value.
void printAssignmentReport(PrinterSurface& surface, const ReportInput& input);

// 5: the chart of every score, 40 students and 20 assignments to a page,
// one document per group of 40 students, the last group first.
void printTeacherChart(PrinterSurface& surface, const ReportInput& input);

// 6: a short block of sentences per student, five on the first page and six
// on each later one.
void printGradeReport(PrinterSurface& surface, const ReportInput& input);
