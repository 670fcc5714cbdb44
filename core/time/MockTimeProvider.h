#pragma once

#include "core/time/TimeProvider.h"

namespace QuillmoorGames {

// A settable clock for testing: it reports currentTime, which moves only when told to.
class MockTimeProvider : public TimeProvider {
public:
    // Starts at the time of whichever provider is installed now.
    MockTimeProvider();

    // A negative amount moves the clock back.
    void AddSeconds(float seconds);
    void AddMinutes(float minutes);
    void AddHours(float hours);
    void AddDays(float days);

    engine::DateTime currentTime;

protected:
    engine::DateTime NowImpl() override { return currentTime; }
};

}
