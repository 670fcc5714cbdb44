#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace engine {

// The one random source of a runtime, seeded once. The mapping from the generator's bits to
// each kind of draw is our own, so a seed gives the same draws on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed);

    // The current runtime's random source.
    static Random& Current();

    void InitState(std::uint64_t seed);

    // In [min, max); min when max <= min (no draw is taken then).
    int Range(int min, int max);
    // In [min, max] with both ends included (either order of the bounds).
    float Range(float min, float max);
    // In [0, 1] with both ends included.
    float value();

    // Fixes the next draws for a test: each draw of any kind takes the next value as its
    // result, clamped into that draw's range (an int draw takes its floor). Once they are
    // used up, the seeded generator carries on where it was.
    void Script(std::vector<double> draws);

private:
    double NextUnit();
    bool TakeScripted(double& out);

    std::mt19937_64 generator_;
    std::deque<double> scripted_;
};

}
