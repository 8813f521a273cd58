#pragma once

#include "SheetDocument.h"

#include <vector>

// The categories of the sheet's assignments under the document's grading
// policy, carried over a change of the assignments (added, renamed, removed,
// imported): take them before the change, change them as the assignments
// change, and keep them after it.

// Per assignment: its category's index, or -1 (all -1 without a policy).
std::vector<int> assignmentCategories(const SheetDocument& document);

// Writes the policy's entries for these categories of the sheet as it is now;
// a document without categories is left as it is. Returns the assignments
// that could not keep theirs (see setAssignmentCategories).
std::vector<int> keepAssignmentCategories(SheetDocument& document,
                                          const std::vector<int>& categoryOf);

// Whether the document's policy has categories to choose from.
bool hasCategories(const SheetDocument& document);
