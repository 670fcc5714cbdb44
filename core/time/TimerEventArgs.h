#pragma once

#include "core/common/IntIdEventArgs.h"
#include "engine/text/DateTime.h"

namespace QuillmoorGames::Stallwend::MainScene {

// A timer that started (or still runs when a scene loads): the stable slot or farm in ID,
// its end and its whole length in minutes.
struct TimerEventArgs : IntIdEventArgs {
    TimerEventArgs() = default;
    TimerEventArgs(int id, engine::DateTime timerFinishTime, float totalTime)
        : IntIdEventArgs(id), TimerFinishTime(timerFinishTime), TotalTime(totalTime) {}
    engine::DateTime TimerFinishTime;
    float TotalTime = 0;
};

}
