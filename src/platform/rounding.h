#pragma once
// Rounding of a real to the nearest whole number, a half going to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Every count, percentage and
// average the program shows or stores from a real goes through it.
#include <cmath>

namespace platform {

inline long long round_half_even(double x) {
    double f = std::floor(x);
    double diff = x - f;
    long long n = static_cast<long long>(f);
    if (diff > 0.5) return n + 1;
    if (diff < 0.5) return n;
    return (n % 2 == 0) ? n : n + 1;
}

}  // namespace platform
