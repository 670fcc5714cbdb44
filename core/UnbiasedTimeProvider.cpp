/*
 * Gives the current local date and time from the device's UnbiasedClock, converting whole seconds
 * through the C library and adding the rest back as ticks.
 */
#include "core/UnbiasedTimeProvider.h"

#include "engine/core/Runtime.h"
#include "engine/device/UnbiasedClock.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>

namespace QuillmoorGames {

namespace {

namespace chr = std::chrono;

// The device clock's instant as a local date and time, to the 100 ns tick.
engine::DateTime ToLocal(chr::system_clock::time_point instant) {
    // Floor rounds down even before 1970, so the fraction is never negative: -0.25 s becomes -1 s
    // plus 7,500,000 ticks.
    const auto wholeSeconds = chr::floor<chr::seconds>(instant);
    const std::time_t time = chr::system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    if (!localtime_r(&time, &local)) throw std::runtime_error("UnbiasedTimeProvider: the device clock has no local time");
    const auto fraction = chr::duration_cast<chr::duration<std::int64_t, std::ratio<1, 10'000'000>>>(instant - wholeSeconds);
    // tm counts years from 1900 and months from 0; a leap second, 60, becomes 59.
    return engine::DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                            std::min(local.tm_sec, 59))
        .AddTicks(fraction.count());
}

}

engine::DateTime UnbiasedTimeProvider::NowImpl() {
    return ToLocal(engine::Runtime::Current().Single<engine::device::UnbiasedClock>().Now());
}

}
