/*
 * Drives the frame pacer with made-up time points instead of a real clock, so the tests never
 * sleep and their results are exact. They follow the loop a caller would run: ask how long until
 * the next frame, move the time on by that much, start the frame.
 */
#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using stallwend::app::FramePacer;
using Clock = FramePacer::Clock;
using namespace std::chrono_literals;

// Frames started in the first second of wall time (short of its last millisecond, where the
// 61st beat of 1/60 s falls) when every wake-up comes late by lateness.
int FramesInASecond(int target, Clock::duration lateness) {
    const Clock::time_point start{};
    FramePacer pacer(start);
    int frames = 0;
    // The lateness stands for a sleep that overshoots. Were each beat counted from the late
    // wake-up, 1 ms at 60 a second would stretch it to 17.67 ms and leave 57 frames.
    for (Clock::time_point now = start; now < start + 999ms; now += pacer.UntilNextFrame(now) + lateness) {
        pacer.StartFrame(now, target);
        ++frames;
    }
    return frames;
}

TEST(FramePacer, FramesComeAtTheTargetRateOrTheDefaultWhenNoneIsAsked) {
    struct Case {
        int target, frames;
    } const cases[] = {{60, 60}, {30, 30}, {0, 60}, {-5, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(FramesInASecond(c.target, 0ns), c.frames);
        EXPECT_EQ(FramesInASecond(c.target, 1ms), c.frames) << "late wake-ups do not slow the beat";
    }
}

TEST(FramePacer, TheFirstFrameIsDueAtOnceAndEachNextOneBeatLater) {
    const Clock::time_point start{};
    FramePacer pacer(start);
    EXPECT_EQ(pacer.UntilNextFrame(start), Clock::duration::zero());
    pacer.StartFrame(start, 50);
    EXPECT_EQ(pacer.UntilNextFrame(start), 20ms);
    EXPECT_EQ(pacer.UntilNextFrame(start + 15ms), 5ms);
    EXPECT_EQ(pacer.UntilNextFrame(start + 30ms), Clock::duration::zero()) << "a late frame is due at once";
    // The frame due at 20 ms starts 480 ms late, and the next one is due at 520 ms, not at 40 ms.
    pacer.StartFrame(start + 500ms, 50);
    EXPECT_EQ(pacer.UntilNextFrame(start + 500ms), 20ms) << "far behind, the beat starts over rather than catching up";
}

TEST(FramePacer, AFrameLastsTheWallTimeSinceTheLastCappedAtATenth) {
    const Clock::time_point start{};
    FramePacer pacer(start);
    EXPECT_DOUBLE_EQ(pacer.StartFrame(start + 20ms, 60), 0.020);
    EXPECT_DOUBLE_EQ(pacer.StartFrame(start + 5s, 60), FramePacer::kMaxFrameTime) << "a stall does not throw the game forward";
    pacer.Restart(start + 9s);
    // After Restart a whole beat passes before the next frame, unlike a new pacer, whose first
    // frame is due at once. The value is 1/60 s cut to whole nanoseconds.
    EXPECT_EQ(pacer.UntilNextFrame(start + 9s), 16'666'666ns);
    EXPECT_DOUBLE_EQ(pacer.StartFrame(start + 9s + 16ms, 60), 0.016) << "time spent in a command is not counted again";
}

}
