#pragma once

#include "GradingPolicy.h"
#include "Roster.h"

#include <QtGlobal>

#include <optional>

struct SheetDocument;

// What the open sheet holds beside its cells, in its side files: the grading
// policy and the roster of school IDs and e-mails. A step of the undo
// history that holds the whole sheet holds these too, so that Undo and Redo
// give them back with it.
struct SheetSideState
{
    std::optional<GradingPolicy> policy;
    Roster roster;

    static SheetSideState of(const SheetDocument& document);
    void putInto(SheetDocument& document) const;

    // The memory its texts and entries take, roughly, for the history's
    // bound.
    qsizetype memory() const;
    static qsizetype policyMemory(const std::optional<GradingPolicy>& policy);

    bool operator==(const SheetSideState&) const = default;
};
