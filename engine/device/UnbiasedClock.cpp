/*
 * Adds the time elapsed on a monotonic source to a wall time read once. SetSources reads both
 * anchors together, and the constructor calls it, so Now has a starting point from the outset.
 */
#include "engine/device/UnbiasedClock.h"

namespace engine::device {

UnbiasedClock::UnbiasedClock() {
    SetSources([] { return std::chrono::system_clock::now(); }, [] { return std::chrono::steady_clock::now(); });
}

void UnbiasedClock::SetSources(WallSource wall, MonotonicSource monotonic) {
    wall_ = std::move(wall);
    monotonic_ = std::move(monotonic);
    wallAtAnchor_ = wall_();
    monotonicAtAnchor_ = monotonic_();
}

std::chrono::system_clock::time_point UnbiasedClock::Now() const {
    const auto elapsed = monotonic_() - monotonicAtAnchor_;
    return wallAtAnchor_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

}
