#pragma once

#include "DialogService.h"
#include "ScoreCell.h"

#include <QString>

#include <optional>

// One rule for a score the teacher types, in a score question or straight
// into the grid: "E" (any case) excuses; anything else is read as a typed
// number without its sign, a fraction of one half or more going up. Where
// the locale writes decimals with a comma, "7,5" is 7.5 (then 8).
struct TypedScore
{
    bool excused = false;
    double value = 0; // when not excused: not negative, at most largestScore

    // The largest score a sheet takes: the largest number its 16-bit values
    // count to and the grid's number fields show.
    static constexpr double largestScore = 32767;
};

// Reads `reply` as a score on an assignment worth `pointValue` points, for
// a cell that holds `current`, and checks it with the teacher. A number too
// large to read, or above largestScore, is refused with a message, and so
// is a reply whose digits after a comma the reading would drop; one above
// the point value asks whether to keep it, unless the cell holds it already.
// Nothing when refused or not kept: the caller asks again and leaves the
// cell as it was.
std::optional<TypedScore> confirmTypedScore(DialogService& dialogs, const QString& reply,
                                            double pointValue, const ScoreCell& current);
