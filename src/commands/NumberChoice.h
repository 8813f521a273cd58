#pragma once

#include <optional>

// How the commands turn a typed number into one of the numbered students or
// assignments. Every command reads its reply with readTypedNumber first.

// The 0-based index that `number` picks among `count` entries numbered
// 1..count: none unless 0 < number <= count. A number with a fraction picks
// the whole number below it, and a number between 0 and 1 picks entry 1, so
// only entries 1..count can ever be picked.
std::optional<int> chosenIndex(double number, int count);

// A fraction of one half or more goes up to the next whole number; a smaller
// fraction is kept (7.5 -> 8, 7.4 -> 7.4, 2.5 -> 3). Point values and scores
// pass through this before any range test.
double roundHalvesUp(double value);
