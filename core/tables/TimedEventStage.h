#pragma once

#include "core/tables/TimedEventReward.h"

namespace QuillmoorGames::Stallwend {

enum class TimedEventType { FARM_FOOD = 0, FEED_HORSE = 1, RACE = 2, FREE_RUN = 3, COLLECT_HORSESHOES = 4 };

enum class TimedEventState { INACTIVE = 0, DELAYED = 1, ACTIVE = 2, COMPLETED = 3, FAILED = 4 };

// One stage of a timed event. The timed-event model changes State and Progress in place;
// the rest is fixed when the balance tables are built.
class TimedEventStage {
public:
    TimedEventStage(int levelReq, int gems, EventRewardType rewardType, TimedEventType type, int quantity, int level,
                    int rewardIndex, float time, int rewardSubType, int rewardQuantity)
        : levelRequirement(levelReq),
          Reward(rewardType, rewardSubType, rewardIndex, rewardQuantity),
          timeLimit(time),
          gemCost(gems),
          Type(type),
          RequiredQuantity(quantity),
          RequiredLevel(level) {}

    TimedEventState State = TimedEventState::INACTIVE;
    int levelRequirement;
    TimedEventReward Reward;
    float timeLimit; // hours
    int gemCost;
    TimedEventType Type;
    int RequiredQuantity;
    // The task's condition: the FoodType number for FARM_FOOD and FEED_HORSE, non-zero for
    // won races only (RACE), the least distance of a run (FREE_RUN); unused otherwise.
    int RequiredLevel;

    // The amount reached, always between 0 and RequiredQuantity.
    int Progress() const { return progress; }
    // Capped at RequiredQuantity; the only way the progress changes.
    void SetProgress(int value) { progress = value < 0 ? 0 : (value < RequiredQuantity ? value : RequiredQuantity); }

private:
    int progress = 0;
};

}
