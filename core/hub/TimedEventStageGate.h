#pragma once

#include <optional>

namespace QuillmoorGames::Stallwend {

// The timed event model's current stage, so that level-up horseshoes are kept out of a stage
// that collects horseshoes; the hub asks it when it pays a level reward.
class TimedEventStageGate {
public:
    virtual ~TimedEventStageGate() = default;
    // The level requirement of the current stage; none when no stage runs.
    virtual std::optional<int> CurrentStageLevelRequirement() const = 0;
    virtual void SetIgnoreHorseshoeReward(bool ignore) = 0;
};

}
