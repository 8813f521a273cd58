#include "Rounding.h"

#include <cmath>

double roundHalfUp(double value)
{
    const double down = std::floor(value);
    return value - down < 0.5 ? down : down + 1;
}
