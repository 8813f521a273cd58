#pragma once

#include "GradingPolicy.h"
#include "SheetDocument.h"

#include <optional>
#include <vector>

struct CommandContext;

// What Tools > Grading Policy changed: the sheet's policy and the state of
// its side file before and after, and the assignments whose 0s it turned
// into blank cells (every cell of them a whole 0 before).
struct PolicyChange
{
    std::optional<GradingPolicy> policyBefore;
    std::optional<GradingPolicy> policyAfter;
    PolicyFileState fileBefore = PolicyFileState::Absent;
    PolicyFileState fileAfter = PolicyFileState::Absent;
    std::vector<int> blankedAssignments;
};

// Tools > Grading Policy...: the policy dialog, then (when blanks become not
// graded yet) the offer to turn the columns of 0s that Add Assignment filled
// into blanks. The change is made at once; what it changed is returned, for
// the undo step. Nothing when cancelled or when nothing changed.
std::optional<PolicyChange> editGradingPolicy(CommandContext& context);

// Puts the policy and the cells as they were before the change, or after it.
void applyPolicyChange(const PolicyChange& change, bool after, SheetDocument& document);
