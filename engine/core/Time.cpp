#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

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

void Time::BeginFrame(double dt) {
    if (!std::isfinite(dt) || dt < 0.0) dt = 0.0;
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    unscaledTime_ += dt;
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;
}

}
