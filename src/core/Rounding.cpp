#include "Rounding.h"

#include <cmath>

double roundHalfEven(double value)
{
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction < 0.5)
        return down;
    if (fraction > 0.5)
        return down + 1;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

double roundHalfUp(double value)
{
    const double down = std::floor(value);
    return value - down < 0.5 ? down : down + 1;
}
