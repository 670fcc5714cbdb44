#pragma once

#include <climits>

namespace QuillmoorGames::Stallwend {

// Totals are ints; an addition that would pass the largest int stops there.
constexpr int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

}
