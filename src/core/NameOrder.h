#pragma once

#include <QString>

#include <vector>

class QCollator;

// The order of a list of full names, as the student sort wants it: ascending
// in the collation given, without regard to letter case; names that compare
// equal in the reverse of their order in the list; empty names last. Entry p
// of the result is the position in `names` of the name that goes to place p.
//
// In the C locale Qt's sort keys are the names' own bytes, which tell letter
// case apart, so there the names are compared by their case-folded
// characters, as Qt compares them without sort keys.
std::vector<int> orderByName(const std::vector<QString>& names, const QCollator& collator);
