#pragma once

#include <chrono>
#include <functional>

namespace engine::device {

// The device clock the player cannot move: the wall clock read once at start, carried
// forward by the monotonic clock. Changing the device's time settings later changes
// nothing here.
class UnbiasedClock {
public:
    using WallSource = std::function<std::chrono::system_clock::time_point()>;
    using MonotonicSource = std::function<std::chrono::steady_clock::time_point()>;

    UnbiasedClock();
    // Tests and the front end may give their own sources; the clock is anchored anew.
    void SetSources(WallSource wall, MonotonicSource monotonic);

    std::chrono::system_clock::time_point Now() const;

private:
    WallSource wall_;
    MonotonicSource monotonic_;
    std::chrono::system_clock::time_point wallAtAnchor_;
    std::chrono::steady_clock::time_point monotonicAtAnchor_;
};

}
