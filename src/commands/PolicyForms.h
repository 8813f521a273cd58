#pragma once

#include "GradeSheet.h"
#include "GradingPolicy.h"
#include "PolicyForm.h"

#include <optional>
#include <vector>

// The grading policy as the policy dialog shows it, and back.

// The form of a sheet's policy (none: blanks as zero, weighted, no
// categories), with the sheet's assignments and their categories.
PolicyForm policyForm(const std::optional<GradingPolicy>& policy, const GradeSheet& sheet);

// The policy a form stands for. `lost`, when given, receives the assignments
// that cannot keep the category the form gives them (see
// setAssignmentCategories).
GradingPolicy policyOfForm(const PolicyForm& form, const GradeSheet& sheet,
                           std::vector<int>* lost = nullptr);

// What the dialog says of a form: each weight's share, the sum, what the
// percentage will be ("Weighted: Homework 20 %, Quizzes 30 %, Tests 50 %")
// and why the policy cannot be used, by the policy's own rules.
PolicyReview reviewPolicyForm(const PolicyForm& form, const GradeSheet& sheet);
