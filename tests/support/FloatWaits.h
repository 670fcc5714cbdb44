#pragma once

namespace test {

// Waits and durations as game code writes them, in float seconds, with the frame of 1/60 s
// each one falls due on at time scales 1 and 2. Most floats sit a hair above the value meant
// (0.3f is 0.3 + 1.2e-8), which must not cost a frame.
struct FloatWait {
    const char* name;
    float seconds;
    int framesAtScale1;
    int framesAtScale2;
};

inline constexpr FloatWait kFloatWaits[] = {
    {"0.3f", 0.3f, 18, 9},
    {"0.04f", 0.04f, 3, 2},                        // 2.4 frames: the third
    {"0.25f + 0.05f * 3", 0.25f + 0.05f * 3, 24, 12},  // a staggered hide's fourth step
    {"4.5f", 4.5f, 270, 135},
};

}
