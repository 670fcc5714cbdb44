/*
 * Keeps one provider in a slot of the runtime and sends each Now() through it. The slot starts
 * empty and is filled on first use, so the clock can be read without any set-up.
 */
#include "core/time/TimeProvider.h"

#include "core/time/UnbiasedTimeProvider.h"

#include "engine/core/Runtime.h"

#include <stdexcept>

namespace QuillmoorGames {

struct TimeProvider::Installed {
    std::shared_ptr<TimeProvider> provider;
};

TimeProvider::Installed& TimeProvider::Slot() { return engine::Runtime::Current().Single<Installed>(); }

std::shared_ptr<TimeProvider> TimeProvider::Instance() {
    auto& slot = Slot();
    if (!slot.provider) slot.provider = std::make_shared<UnbiasedTimeProvider>();
    return slot.provider;
}

void TimeProvider::SetInstance(std::shared_ptr<TimeProvider> value) {
    if (!value) throw std::invalid_argument("value");
    Slot().provider = std::move(value);
}

// The returned shared_ptr keeps the provider alive until NowImpl has finished, even if another is
// installed meanwhile.
engine::DateTime TimeProvider::Now() { return Instance()->NowImpl(); }

void TimeProvider::ResetToDefault() { Slot().provider = std::make_shared<UnbiasedTimeProvider>(); }

}
