#pragma once

#include "GradingPolicy.h"

#include <QStringList>

#include <optional>
#include <span>
#include <vector>

// One student's figures in one category of a grading policy: the design's
// sums over the category's counted cells, with their own 16-bit limit.
struct CategoryFigures
{
    int earned = 0;
    int possible = 0;
    std::optional<int> perMille; // floor(1000 x earned / possible); none when possible is 0

    bool operator==(const CategoryFigures&) const = default;
};

// What the figures under a grading policy hold beside the designed ones:
// the policy they were worked out under, each assignment's category, and
// each student's category figures and dropped scores.
struct PolicyFigures
{
    std::vector<PolicyCategory> categories; // in policy order
    BlankCells blanks = BlankCells::Zero;
    bool weighted = false;
    std::vector<int> categoryOf; // per assignment: its category's index, or -1
    QStringList unmatched;       // policy entries naming no assignment of the sheet

    // Student s's figures in every category, in policy order.
    std::span<const CategoryFigures> categoriesOf(int s) const
    {
        return std::span(categoryFigures).subspan(size_t(s) * categories.size(), categories.size());
    }
    // The assignments (0-based, ascending) whose scores student s has dropped.
    std::span<const int> droppedOf(int s) const
    {
        return std::span(dropped).subspan(
            size_t(droppedStart[size_t(s)]),
            size_t(droppedStart[size_t(s) + 1] - droppedStart[size_t(s)]));
    }

    // Every student's entries one after another, so that a recalculation
    // reuses two lists instead of making two per student.
    std::vector<CategoryFigures> categoryFigures; // students x categories
    std::vector<int> dropped;
    std::vector<int> droppedStart; // student s's drops are [droppedStart[s], droppedStart[s + 1])

    bool operator==(const PolicyFigures&) const = default;
};
