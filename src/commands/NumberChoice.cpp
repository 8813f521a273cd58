#include "NumberChoice.h"

#include "Rounding.h"

#include <algorithm>
#include <cmath>

std::optional<int> chosenIndex(double number, int count)
{
    if (!(number > 0) || number > count)
        return std::nullopt;
    const int picked = std::max(1, int(std::floor(number)));
    return picked - 1;
}

double roundHalvesUp(double value)
{
    // Half-up rounding moves a value up exactly when its fraction is one half
    // or more; otherwise the value keeps its fraction.
    const double rounded = roundHalfUp(value);
    return rounded > value ? rounded : value;
}
