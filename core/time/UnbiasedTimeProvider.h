#pragma once

#include "core/time/TimeProvider.h"

namespace QuillmoorGames {

// The default clock: the device clock that the player cannot move, in local time.
class UnbiasedTimeProvider : public TimeProvider {
protected:
    engine::DateTime NowImpl() override;
};

}
