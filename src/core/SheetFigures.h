#pragma once

#include "PolicyFigures.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// Every figure derived from a grade sheet, recomputed from scratch after
// every change. Vectors are indexed like the sheet: entry s for student s.
struct StudentFigures
{
    int pointsEarned = 0;   // fits 16 bits: an addition that would not is skipped
    int pointsPossible = 0; // likewise
    int perMille = 0;       // the percentage times ten, rounded down
    QString percentage;     // number text of perMille / 10, truncated ("66.6")
    QString letterGrade;    // "A" to "F"
    int rank = 0;           // 1 = highest percentage (competition ranking)
    // False for a student that a grading policy has nothing to grade on yet:
    // the percentage and the letter are empty, perMille and rank 0, and the
    // student is left out of the class's figures.
    bool graded = true;

    bool operator==(const StudentFigures&) const = default;
};

struct AssignmentFigures
{
    double average = 0; // the average score, a whole number
    double percent = 0; // the average score as a whole percentage of the point value

    bool operator==(const AssignmentFigures&) const = default;
};

struct SheetFigures
{
    std::vector<StudentFigures> students;
    std::vector<QString> sortedPercentages; // highest first

    // The class average, its caption and the class letter grade; none (and
    // the bare caption) while the sheet has no students.
    std::optional<double> classAverage;
    QString classAverageCaption = QStringLiteral("Class Average: ");

    // Average points earned, points possible and percentage, as whole
    // numbers; empty while the sheet has no students.
    std::array<std::optional<int>, 3> columnAverages;
    QString classLetterGrade;

    std::vector<AssignmentFigures> assignments;

    // The grading policy's own figures, when one was in force; none for the
    // designed figures.
    std::optional<PolicyFigures> policy;

    bool operator==(const SheetFigures&) const = default;
};
