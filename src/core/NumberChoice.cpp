/*
 * Checks a number against the count before flooring it to a 0-based index, so the int conversion
 * cannot overflow.
 */
#include "NumberChoice.h"

#include <algorithm>
#include <cmath>

std::optional<int> chosenIndex(double number, int count)
{
    // The negated test also refuses NaN.
    if (!(number > 0) || number > count)
        return std::nullopt;
    const int picked = std::max(1, int(std::floor(number)));
    return picked - 1;
}

std::optional<int> reportStudentIndex(double number, int count)
{
    if (!(number >= 1 && number <= count))
        return std::nullopt;
    return int(std::floor(number)) - 1;
}
