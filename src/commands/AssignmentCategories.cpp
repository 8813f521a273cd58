/*
 * Takes the category index of each assignment out of the policy and writes such a list back, so
 * that callers can edit it in between.
 */
#include "AssignmentCategories.h"

std::vector<int> assignmentCategories(const SheetDocument& document)
{
    // Keeps one entry per assignment even without a policy, so callers can index or erase by
    // assignment number.
    if (!document.policy)
        return std::vector<int>(size_t(document.sheet.assignmentCount()), -1);
    return matchPolicy(*document.policy, document.sheet).categoryOf;
}

std::vector<int> keepAssignmentCategories(SheetDocument& document,
                                          const std::vector<int>& categoryOf)
{
    if (!hasCategories(document))
        return {};
    return setAssignmentCategories(*document.policy, document.sheet, categoryOf);
}

bool hasCategories(const SheetDocument& document)
{
    return document.policy && !document.policy->categories.empty();
}
