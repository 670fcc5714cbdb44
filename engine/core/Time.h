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

    // Inside a fixed step (FixedUpdate and the step's trigger calls) these read the step.
    double deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return unscaledTime_; }
    double timeScale() const { return timeScale_; }
    std::int64_t frameCount() const { return frameCount_; }

    // A negative or non-finite scale is refused with a log line; 0 stops scaled time.
    void SetTimeScale(double scale);

    // The fixed physics step, in scaled seconds: the game's frame rate of 60 a second, so that
    // a frame at that rate runs one step. A frame runs as many steps as its scaled time holds,
    // counting no more than maximumDeltaTime of it (a long stall does not run away).
    double fixedDeltaTime() const { return fixedDeltaTime_; }
    double fixedTime() const { return fixedTime_; }
    bool inFixedTimeStep() const { return inFixedStep_; }
    double maximumDeltaTime() const { return maximumDeltaTime_; }
    // A step of 0 or less, or not finite, is refused with a log line.
    void SetFixedDeltaTime(double step);
    void SetMaximumDeltaTime(double span);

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
    // Begins the frame's next fixed step when the scaled time owed holds one.
    bool BeginFixedStep();
    void EndFixedStep() { inFixedStep_ = false; }

    double deltaTime_ = 0.0;
    double time_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double timeScale_ = 1.0;
    double fixedDeltaTime_ = 1.0 / 60.0;
    double fixedTime_ = 0.0;
    double maximumDeltaTime_ = 1.0 / 3.0;
    double fixedOwed_ = 0.0;  // scaled time not yet run as steps
    bool inFixedStep_ = false;
    std::int64_t frameCount_ = 0;
};

}
