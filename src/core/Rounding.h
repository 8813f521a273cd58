#pragma once

// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, 872.5 -> 872.
inline double roundHalfEven(double value)
{
    // Adding and taking away 2^52 leaves no bits for a fraction, so the
    // floating-point unit rounds it away: to nearest, halves to even, the
    // environment's rounding, which this program never changes. Doubles of
    // 2^52 and more are whole already.
    constexpr double shift = 4503599627370496.0; // 2^52
    if (value >= 0 && value < shift)
        return (value + shift) - shift;
    if (value < 0 && value > -shift)
        return (value - shift) + shift;
    return value;
}

// Halves go up: a fraction of 0.5 or more goes to the next whole number
// (7.5 -> 8, 7.4 -> 7, -2.5 -> -2).
double roundHalfUp(double value);

// A typed number's rule: a fraction of one half or more goes up to the next
// whole number; a smaller fraction is kept (7.5 -> 8, 7.4 -> 7.4, 2.5 -> 3).
// Typed scores and point values pass through this before any range test.
double roundHalvesUp(double value);
