/*
 * Turns 64-bit generator output into int and float draws, letting scripted values go first. A draw
 * that needs a value asks the script queue and runs the generator only when that queue is empty.
 * Reseeding leaves queued script values in place.
 */
#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Random::Random(std::uint64_t seed) : generator_(seed) {}

Random& Random::Current() { return Runtime::Current().GetRandom(); }

void Random::InitState(std::uint64_t seed) { generator_.seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    double scripted;
    if (TakeScripted(scripted)) {
        // With min 0 and max 6, a scripted 9.7 is floored to 9 and clamped to 5.
        const double clamped = std::clamp(std::floor(scripted), double(min), double(max) - 1.0);
        return static_cast<int>(clamped);
    }
    // Rejection keeps every value of the span equally likely.
    const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t(max) - std::int64_t(min));
    const std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    // The limit is a multiple of span, so each remainder is equally frequent below it. If top were
    // 15 and span 6, limit would be 12: draws of 12 to 15 are repeated, and 0 to 11 give each
    // remainder twice.
    const std::uint64_t limit = top - top % span;
    std::uint64_t bits;
    do {
        bits = generator_();
    } while (bits >= limit);
    return static_cast<int>(std::int64_t(min) + std::int64_t(bits % span));
}

float Random::Range(float min, float max) {
    const double lo = std::min(min, max);
    const double hi = std::max(min, max);
    double scripted;
    if (TakeScripted(scripted)) return static_cast<float>(std::clamp(scripted, lo, hi));
    const double v = double(min) + (double(max) - double(min)) * NextUnit();
    return static_cast<float>(std::clamp(v, lo, hi));
}

float Random::value() {
    double scripted;
    if (TakeScripted(scripted)) return static_cast<float>(std::clamp(scripted, 0.0, 1.0));
    return static_cast<float>(NextUnit());
}

void Random::Script(std::vector<double> draws) { scripted_.assign(draws.begin(), draws.end()); }

double Random::NextUnit() {
    // 53 bits over 2^53 - 1, so that both 0 and 1 can come out.
    constexpr double top = double((std::uint64_t(1) << 53) - 1);
    return double(generator_() >> 11) / top;
}

bool Random::TakeScripted(double& out) {
    if (scripted_.empty()) return false;
    out = scripted_.front();
    scripted_.pop_front();
    // Clamping cannot bring NaN into a range, and casting it to int is undefined, so it counts as
    // 0.
    if (std::isnan(out)) out = 0.0;
    return true;
}

}
