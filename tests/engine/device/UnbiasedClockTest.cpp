/*
 * Checks a clock that starts from the wall time and then advances only with a steady source, so
 * changing the device's time does not move it. The first test feeds it two local variables and
 * moves time by adding to them. The last one checks that DeviceInfo settings stay with their
 * runtime.
 */
#include "engine/core/Runtime.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/UnbiasedClock.h"

#include <gtest/gtest.h>

namespace engine::device {
namespace {

using namespace std::chrono_literals;

TEST(UnbiasedClock, MovingTheWallClockAfterStartChangesNothing) {
    auto wall = std::chrono::system_clock::time_point(1000h);
    auto mono = std::chrono::steady_clock::time_point(5s);
    UnbiasedClock clock;
    clock.SetSources([&] { return wall; }, [&] { return mono; });
    const auto start = clock.Now();
    EXPECT_EQ(start, std::chrono::system_clock::time_point(1000h));
    wall += 48h; // the player sets the device two days ahead
    EXPECT_EQ(clock.Now(), start);
    mono += 90s;
    // The 90 seconds are added to the start alone; the two days do not come back in.
    EXPECT_EQ(clock.Now(), start + 90s);
}

TEST(UnbiasedClock, RealClocksStartAtTheWallTime) {
    UnbiasedClock clock;
    const auto diff = clock.Now() - std::chrono::system_clock::now();
    // Either clock may be read first, so the difference can have either sign. Five seconds leave
    // room for a slow machine.
    EXPECT_LT(std::chrono::abs(diff), 5s);
}

TEST(DeviceInfo, EachRuntimeHasItsOwnSettings) {
    Runtime a, b;
    {
        Runtime::Scope scope(a);
        DeviceInfo::Current().installerName = "com.amazon.venezia";
    }
    Runtime::Scope scope(b);
    EXPECT_EQ(DeviceInfo::Current().installerName, DeviceInfo::kGooglePlay);
    EXPECT_EQ(DeviceInfo::Current().platformName, "Android");
}

}
}
