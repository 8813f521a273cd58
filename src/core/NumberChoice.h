#pragma once

#include <optional>

// How a typed number picks one of the numbered students or assignments.
// Every caller reads its reply with readTypedNumber first.
//
// The two rules differ below 1, and both stay as teachers know them: the
// menus' dialogues (edit, remove, input scores) take any number above 0 and
// count 0.5 as entry 1, while the Print command's student question, and
// qlytool report after it, refuse every number below 1. Above 1 both drop
// the fraction (2.5 picks entry 2).

// The menus' rule: the 0-based index that `number` picks among `count`
// entries numbered 1..count; none unless 0 < number <= count.
std::optional<int> chosenIndex(double number, int count);

// The Print command's rule for the student of report 3: the 0-based index,
// none unless 1 <= number <= count.
std::optional<int> reportStudentIndex(double number, int count);
