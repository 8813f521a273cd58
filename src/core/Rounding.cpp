#include "Rounding.h"

#include <cmath>

double roundHalfUp(double value)
{
    const double down = std::floor(value);
    return value - down < 0.5 ? down : down + 1;
}

double roundHalvesUp(double value)
{
    // Half-up rounding moves a value up exactly when its fraction is one half
    // or more; otherwise the value keeps its fraction.
    const double rounded = roundHalfUp(value);
    return rounded > value ? rounded : value;
}
