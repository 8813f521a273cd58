#pragma once

#include "GradeSheet.h"
#include "SideFileState.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// How an empty cell counts under a grading policy.
enum class BlankCells {
    Zero,      // 0 of its points, as the sheet has always counted it
    NotGraded, // left out, as "E" is, until a score is entered
};

// One category of a syllabus ("Homework 20 %, lowest one dropped").
struct PolicyCategory
{
    static constexpr int maxNameLength = 40; // characters
    static constexpr int maxWeight = 1000;
    static constexpr int maxDropLowest = 99;

    QString name;
    std::optional<int> weight; // every category has one (weighted) or none has (points)
    int dropLowest = 0;        // the lowest scores of the category left out

    bool operator==(const PolicyCategory&) const = default;
};

// One assignment's category, by the assignment's name: the k-th entry of a
// name belongs to the sheet's k-th assignment of that name.
struct PolicyAssignment
{
    QString name;     // the assignment's name, exactly (letter case and blanks count)
    QString category; // a category's name, in any letter case

    bool operator==(const PolicyAssignment&) const = default;
};

// How a teacher's syllabus turns scores into a percentage: blanks as zero or
// as not graded yet, and the categories (at most 8) with their weights and
// drops. A policy with no category and blanks as zero is the sheet's
// designed grading.
struct GradingPolicy
{
    static constexpr int maxCategories = 8;

    BlankCells blanks = BlankCells::Zero;
    std::vector<PolicyCategory> categories;
    std::vector<PolicyAssignment> assignments;

    // The categories have weights: the percentage is the weighted mean of
    // the categories' percentages. Otherwise (also without categories) it is
    // points earned over points possible.
    bool isWeighted() const { return !categories.empty() && categories.front().weight.has_value(); }

    // Whether any figure differs from the designed ones.
    bool changesFigures() const { return !categories.empty() || blanks != BlankCells::Zero; }

    // The category of that name, compared without regard to letter case
    // (simple case folding: "ß" and "ss" differ); -1 when there is none.
    int categoryIndex(const QString& name) const;

    // Why the policy cannot be used, in words for the teacher; empty when it
    // can. Every reader and editor of a policy refuses through this.
    QString refusal() const;

    bool operator==(const GradingPolicy&) const = default;
};

// Category c's weight as a share of all the weights, in percent (weights 2,
// 3 and 5 give 20, 30 and 50); 0 without weights.
double weightShare(const std::vector<PolicyCategory>& categories, size_t c);

// That share as shown, rounded half to even to a tenth: "20 %", "33.3 %".
QString weightShareText(const std::vector<PolicyCategory>& categories, size_t c);

// What became of a sheet's grading policy file when the sheet was read
// (without one, absent or refused, the figures are the designed ones).
using PolicyFileState = SideFileState;

// A policy laid over one sheet: each assignment's category and the entries
// that name no assignment of the sheet.
struct PolicyMatch
{
    std::vector<int> categoryOf; // per assignment: its category's index, or -1
    QStringList unmatched;       // names of the entries left over, in entry order
};

// Matches an accepted policy's entries to the sheet's assignments.
PolicyMatch matchPolicy(const GradingPolicy& policy, const GradeSheet& sheet);

// Gives the sheet's assignments these categories (one per assignment: a
// category's index, or -1 for none) as the policy's entries, in sheet order;
// entries that matched no assignment go. The entries tell assignments of one
// name apart by their order alone, so of the assignments named alike only
// those before the first without a category can have one: the later ones
// are left without and returned (their indices, ascending).
std::vector<int> setAssignmentCategories(GradingPolicy& policy, const GradeSheet& sheet,
                                         const std::vector<int>& categoryOf);

// Whether a sheet under this policy (or none) leaves blank cells out as not
// graded yet.
bool blanksNotGraded(const std::optional<GradingPolicy>& policy);

// What a new cell holds (a new student's, a new assignment's): nothing when
// blanks are not graded yet, so that it counts only once a score is entered;
// else the whole number 0, as designed.
ScoreCell newCellUnder(const std::optional<GradingPolicy>& policy);
