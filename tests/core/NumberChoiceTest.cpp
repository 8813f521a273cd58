#include "NumberChoice.h"
#include "Rounding.h"

#include <gtest/gtest.h>

#include <limits>

// The two rules that pick an entry by a typed number agree above 1 and
// differ below it: the menus count 0.5 as entry 1, the Print command refuses it.
TEST(NumberChoice, MenusAndPrintPickTheSameEntriesAboveOne)
{
    constexpr int none = -1;
    const struct
    {
        double number;
        int menus;
        int print;
    } cases[] = {
        {1, 0, 0},
        {2.5, 1, 1},
        {3, 2, 2},
        {2.9, 1, 1},
        {3.0000001, none, none},
        {0.5, 0, none},
        {0.01, 0, none},
        {0, none, none},
        {-1, none, none},
        {std::numeric_limits<double>::quiet_NaN(), none, none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chosenIndex(c.number, 3).value_or(none), c.menus) << c.number;
        EXPECT_EQ(reportStudentIndex(c.number, 3).value_or(none), c.print) << c.number;
    }
    EXPECT_FALSE(chosenIndex(1, 0));
    EXPECT_FALSE(reportStudentIndex(1, 0));
}

// A typed score or point value: halves go up, smaller fractions stay.
TEST(NumberChoice, TypedNumbersRoundHalvesUpAndKeepSmallerFractions)
{
    const std::pair<double, double> cases[] = {
        {7.5, 8}, {7.4, 7.4}, {2.5, 3}, {0.5, 1}, {0.49, 0.49}, {9, 9}, {0, 0}, {99.99, 100},
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_DOUBLE_EQ(roundHalvesUp(typed), stored) << typed;
}
