/*
 * Advances the clocks of a runtime. BeginFrame adds a frame's time, then BeginFixedStep is called
 * until it returns false, each true being closed by EndFixedStep so that readers see the frame's
 * clock again. The setters keep the old value when they refuse a new one.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

Time& Time::Current() { return Runtime::Current().GetTime(); }

void Time::SetTimeScale(double scale) {
    if (!std::isfinite(scale) || scale < 0.0) {
        Log::Warning("Time: refused time scale " + std::to_string(scale) + " (it must be 0 or more)");
        return;
    }
    timeScale_ = scale;
}

void Time::SetFixedDeltaTime(double step) {
    if (!std::isfinite(step) || step <= 0.0) {
        Log::Warning("Time: refused fixed step " + std::to_string(step) + " (it must be above 0)");
        return;
    }
    fixedDeltaTime_ = step;
}

void Time::SetMaximumDeltaTime(double span) {
    if (!std::isfinite(span) || span <= 0.0) {
        Log::Warning("Time: refused maximum frame time " + std::to_string(span) + " (it must be above 0)");
        return;
    }
    maximumDeltaTime_ = span;
}

void Time::BeginFrame(double dt) {
    if (!std::isfinite(dt) || dt < 0.0) dt = 0.0;
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    unscaledTime_ += dt;
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;
    // A frame of 2 s at scale 1 moves time_ by 2 but owes at most 1/3 s more, which is 20 steps of
    // 1/60.
    fixedOwed_ += std::min(deltaTime_, maximumDeltaTime_);
}

bool Time::BeginFixedStep() {
    // Within the due tolerance of a whole step counts as one, as a wait does: 60 frames of
    // 1/60 s summed in double fall a hair short of a second.
    if (fixedOwed_ < fixedDeltaTime_ - DueTolerance(fixedDeltaTime_)) return false;
    // The remainder carries over to later frames and may dip just below 0 by the tolerance.
    fixedOwed_ -= fixedDeltaTime_;
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
    return true;
}

}
