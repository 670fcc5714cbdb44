#pragma once

#include <cstdint>

namespace engine {

// The clocks of one runtime. Scaled time follows timeScale (0 stops it); unscaled time
// and realtimeSinceStartup follow the frame times given to Runtime::Step, so a run with a
// fixed frame time is repeatable.
class Time {
public:
    // The current runtime's clocks.
    static Time& Current();

    double deltaTime() const { return deltaTime_; }
    double time() const { return time_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return unscaledTime_; }
    double timeScale() const { return timeScale_; }
    std::int64_t frameCount() const { return frameCount_; }

    // A negative or non-finite scale is refused with a log line; 0 stops scaled time.
    void SetTimeScale(double scale);

    // How much earlier than its exact point a wait or a duration of span seconds counts as
    // reached. Callers give seconds as floats, which sit up to half a float step off the value
    // meant (0.3f is 0.3 + 1.2e-8), so an exact comparison would end 0.3f at 60 frames a
    // second on frame 19 instead of 18; 1e-6 s is far below a frame and far above what a sum
    // of frame times drifts.
    static double DueTolerance(double span) { return 1e-6 + (span > 0.0 ? span : 0.0) * 0x1p-24; }

private:
    friend class Runtime;
    // Starts a frame of dt unscaled seconds (negative or non-finite dt counts as 0).
    void BeginFrame(double dt);

    double deltaTime_ = 0.0;
    double time_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double timeScale_ = 1.0;
    std::int64_t frameCount_ = 0;
};

}
