/*
 * Copies the policy and the roster out of a document and back into it, and estimates the memory
 * such a copy takes. Both directions copy whole values, so one state can be put back repeatedly.
 */
#include "SheetSideState.h"

#include "SheetDocument.h"

namespace {

// A text's characters and its header.
qsizetype textMemory(const QString& text)
{
    // Counts the allocated capacity, not the length: room for 10 characters gives 32 + 10 * 2 = 52
    // bytes.
    return 32 + text.capacity() * qsizetype(sizeof(QChar));
}

} // namespace

SheetSideState SheetSideState::of(const SheetDocument& document)
{
    return {document.policy, document.roster};
}

void SheetSideState::putInto(SheetDocument& document) const
{
    document.policy = policy;
    document.roster = roster;
}

qsizetype SheetSideState::policyMemory(const std::optional<GradingPolicy>& policy)
{
    // Without a policy this stays 0.
    qsizetype used = 0;
    if (policy) {
        for (const PolicyCategory& category : policy->categories)
            used += qsizetype(sizeof(PolicyCategory)) + textMemory(category.name);
        for (const PolicyAssignment& entry : policy->assignments)
            used += textMemory(entry.name) + textMemory(entry.category);
    }
    return used;
}

qsizetype SheetSideState::memory() const
{
    qsizetype used = qsizetype(sizeof(SheetSideState)) + policyMemory(policy);
    for (const RosterEntry& entry : roster.entries())
        used += textMemory(entry.name) + textMemory(entry.alias) + textMemory(entry.contact.id) +
                textMemory(entry.contact.email);
    return used;
}
