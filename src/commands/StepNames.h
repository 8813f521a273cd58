#pragma once

#include <QString>

// The names of the undo steps. The Edit menu shows "Undo " or "Redo "
// followed by the name of the step it takes back or makes again.
namespace StepNames {
// The Options menu.
inline const QString addAssignment = QStringLiteral("Add Assignment");
inline const QString editAssignment = QStringLiteral("Edit Assignment");
inline const QString removeAssignment = QStringLiteral("Remove Assignment");
inline const QString addStudent = QStringLiteral("Add Student");
inline const QString editStudent = QStringLiteral("Edit Student");
inline const QString removeStudent = QStringLiteral("Remove Student");
inline const QString editSheetTitle = QStringLiteral("Edit Grade Sheet Title");
inline const QString copyStudents = QStringLiteral("Copy Students");
// The Input Scores menu: a whole chain is one step.
inline const QString inputAssignmentScores = QStringLiteral("Input Scores for Assignment");
inline const QString inputStudentScores = QStringLiteral("Input Scores for Student");
// A cell typed in the grid and committed.
inline const QString scoreEntry = QStringLiteral("Score Entry");
// A cell cleared with Delete in the grid.
inline const QString clearScore = QStringLiteral("Clear Score");
// A sheet read from a CSV file into the open one.
inline const QString import = QStringLiteral("Import");
// The Tools menu's grading policy dialog, with the 0s it may turn into blanks.
inline const QString gradingPolicy = QStringLiteral("Grading Policy");
} // namespace StepNames
