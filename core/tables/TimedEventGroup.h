#pragma once

#include "core/tables/TimedEventStage.h"

#include <memory>
#include <vector>

namespace QuillmoorGames::Stallwend {

// One timed event: three consecutive stages of the balance tables, shared with the stage
// table (the same objects), so progress made through either is the same progress.
struct TimedEventGroup {
    // Takes stages firstStage..lastStage (both included) of DifficultyCurves::TimedEventStages.
    TimedEventGroup(float initialDelay, int firstStage, int lastStage);
    TimedEventGroup(float initialDelay, std::vector<std::shared_ptr<TimedEventStage>> stages)
        : initialDelay(initialDelay), stages(std::move(stages)) {}

    float initialDelay; // hours
    std::vector<std::shared_ptr<TimedEventStage>> stages;
};

}
