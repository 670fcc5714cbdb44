#pragma once

#include <chrono>

namespace stallwend::app {

// When the real-time front end starts its next frame and how long that frame is. Frames are
// due at the game's target frame rate (the default rate when it asks for none) on a fixed
// beat, so a frame that starts a little late does not make the later ones late too; each
// frame lasts the wall time since the one before, at most kMaxFrameTime, so that a stall does
// not throw the game forward.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kDefaultFrameRate = 60;
    static constexpr double kMaxFrameTime = 0.1;

    // The first frame is due at once.
    explicit FramePacer(Clock::time_point now) : last_(now), due_(now) {}

    // How long from now until the next frame is due; zero when it is due already.
    Clock::duration UntilNextFrame(Clock::time_point now) const;
    // Starts a frame now, due again one beat of the rate later (0 or less: the default rate),
    // and returns its frame time in seconds. More than a beat behind, the beat starts over.
    double StartFrame(Clock::time_point now, int targetFrameRate);
    // Counts from now again, after the game was stepped by other means (a command).
    void Restart(Clock::time_point now);

private:
    static Clock::duration Period(int targetFrameRate);

    Clock::time_point last_;
    Clock::time_point due_;
    Clock::duration period_ = Period(kDefaultFrameRate);
};

}
