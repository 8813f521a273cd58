#pragma once

#include "PrinterSurface.h"
#include "ReportInput.h"
#include "ScoreCell.h"
#include "SheetFigures.h"

#include <QString>

// The pieces the report layouts share.
namespace ReportText {

// The date in the locale's short format ("12/18/26").
QString dateText(const ReportInput& input);
// The time in the locale's long format without the time zone ("9:30:00 AM").
QString timeText(const ReportInput& input);

// The figures of student s; blank figures if the last recalculation did not
// reach s.
const StudentFigures& student(const ReportInput& input, int s);
const AssignmentFigures& assignment(const ReportInput& input, int a);

// "87.5", or the empty text while there is no class average.
QString classAverageText(const ReportInput& input);

// A number as an item: its number text with a blank before it (where a
// minus sign goes) and one after it: 8 prints " 8 ", -3 prints "-3 ".
PrintItem numberItem(int column, double value);

// A score cell as an item: a number as a number item, a text as it stands,
// an empty cell as the empty text.
PrintItem cellItem(int column, const ScoreCell& cell);

// The header block of reports 1 to 4: the title, the school, class, date and
// teacher lines (those with a text), the class average when asked, and two
// empty lines. `dateLead` goes in front of the date ("Class Report As of ").
// The class line names `className` (reports 1 to 4 give the sheet's title).
void printHeaderBlock(PrinterSurface& surface, const ReportInput& input, const QString& title,
                      const QString& dateLead, bool withClassAverage, const QString& className);
void printHeaderBlock(PrinterSurface& surface, const ReportInput& input, const QString& title,
                      const QString& dateLead, bool withClassAverage);

// Student s's scores that the policy drops, in sheet order, each as its
// assignment's name with the score and the point value: "Quiz 1 (8 / 10)".
QStringList droppedScores(const GradeSheet& sheet, const PolicyFigures& policy, int s);
// Whether a category of the policy drops scores.
bool dropsScores(const PolicyFigures& policy);

// "87.5 %"; empty for a student not graded yet.
QString percentText(const StudentFigures& figures);

// "Class Rank: 2 (out of 31 students)": the student's rank among the
// students ranked (under a grading policy, those it grades); a student not
// graded yet has no rank, and the place of the number stays empty.
QString classRankLine(const ReportInput& input, int s);

// "Student: ", "Class Rank: " and two empty lines.
void printStudentLines(PrinterSurface& surface, const ReportInput& input, int s);

// "Total: " with student s's points, percentage and letter grade, at the
// columns of the Full and Individual Student reports.
void printTotalLine(PrinterSurface& surface, const ReportInput& input, int s);

} // namespace ReportText
