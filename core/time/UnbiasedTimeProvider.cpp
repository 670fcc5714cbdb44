#include "core/time/UnbiasedTimeProvider.h"

#include "engine/core/Runtime.h"
#include "engine/device/UnbiasedClock.h"

namespace QuillmoorGames {

engine::DateTime UnbiasedTimeProvider::NowImpl() {
    return engine::DateTime::FromSystemTime(engine::Runtime::Current().Single<engine::device::UnbiasedClock>().Now());
}

}
