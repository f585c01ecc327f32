/*
 * Checks MulDiv, which multiplies two ints and divides by a third, against a table of exact
 * results, halves and failures.
 */
#include "platform/core/mul_div.h"

#include <gtest/gtest.h>

#include <climits>

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZeroAndFailsWithMinusOne) {
    // 98 * 2540 / 96 is 2592.9 and gives 2593, which converts back to 98. A result of -1 is also a
    // true answer, as for -1 * 1 / 2.
    struct Case {
        int number, numerator, denominator, expected;
    } const cases[] = {
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {3, 1, 2, 2},
        {-3, 1, 2, -2},
        {1, -1, 2, -1},
        {-5, 1, -2, 3},
        {4, 1, 3, 1},
        {5, 1, 3, 2},
        {-5, 1, 3, -2},
        {98, 2540, 96, 2593},
        {2593, 96, 2540, 98},
        {88, 2540, 96, 2328},
        {INT_MAX, 2, 2, INT_MAX}, // the product does not overflow on the way
        {7, 3, 0, -1},
        {INT_MAX, INT_MAX, 1, -1},
        {INT_MIN, 1, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}
