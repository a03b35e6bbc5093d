/*
 * Checks platform::round_half_even: an exact half goes to the even neighbour for either sign, a
 * value just off a half goes to the nearest integer, and a whole number stays.
 */
#include "platform/rounding.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

TEST(Rounding, HalfGoesToTheEvenNeighbour) {
    // -2.5 lies between -3 and -2 and gives the even -2, not the -3 that rounding away from zero
    // gives; 2.4999 and 2.5001 show that only an exact half takes the even rule.
    for (auto [x, n] : std::vector<std::pair<double, long long>>{{0.5, 0},
                                                                 {1.5, 2},
                                                                 {2.5, 2},
                                                                 {3.5, 4},
                                                                 {-0.5, 0},
                                                                 {-1.5, -2},
                                                                 {-2.5, -2},
                                                                 {2.4999, 2},
                                                                 {2.5001, 3},
                                                                 {7, 7}})
        EXPECT_EQ(platform::round_half_even(x), n) << x;
}
