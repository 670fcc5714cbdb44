/*
 * Tracks the last frame's start, which gives the elapsed time, and the next due time, which gives
 * the wait.
 */
#include "app/FramePacer.h"

#include <algorithm>

namespace stallwend::app {

FramePacer::Clock::duration FramePacer::Period(int targetFrameRate) {
    const int rate = targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

FramePacer::Clock::duration FramePacer::UntilNextFrame(Clock::time_point now) const {
    return std::max(Clock::duration::zero(), due_ - now);
}

double FramePacer::StartFrame(Clock::time_point now, int targetFrameRate) {
    const double elapsed = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    period_ = Period(targetFrameRate);
    due_ += period_;
    // At 60 frames a second, a start 5 ms late leaves about 11.7 ms; a whole beat late, missed
    // frames are dropped.
    if (due_ <= now) due_ = now + period_;
    return std::clamp(elapsed, 0.0, kMaxFrameTime);
}

void FramePacer::Restart(Clock::time_point now) {
    last_ = now;
    due_ = now + period_;
}

}
