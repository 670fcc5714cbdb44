/*
 * Declares the cell that turns a DayReward into labels, an icon or an accessory model. SetReward
 * is the entry point and hands over to one of three setters by type. SetDayText writes the same
 * label as SetReward, so it has to be called afterwards to take effect.
 */
#pragma once

#include "quests/daily/DayReward.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

#include <string>
#include <string_view>

class DynamicLocalizedUILabel;
namespace engine {
class Transform;
}
namespace engine::ui {
class UISprite;
}

namespace QuillmoorGames::Stallwend::MainScene {

// One cell of the daily prize calendar, on the prize and the default cell templates.
class DailyPrizePanel : public engine::Behaviour {
public:
    static constexpr const char* DAY_TERM = "RewardDay";
    static constexpr const char* DAY_PARAM = "DAYNUM";
    static constexpr const char* REWARD_TERM = "DailyReward";
    static constexpr const char* UNLOCK_TERM = "Unlock horseName";
    // Also carries accessory names, since horses and accessories are both announced with
    // UNLOCK_TERM.
    static constexpr const char* UNLOCK_PARAM = "HORSENAME";
    static constexpr float HORSE_ICON_WIDTH = 119;

    engine::Ref<engine::ui::UISprite> background;
    engine::Ref<DynamicLocalizedUILabel> rewardLabel;
    engine::Ref<engine::ui::UISprite> rewardIcon;
    // Parent under which the accessory model is spawned; the other reward kinds leave it alone.
    engine::Ref<engine::Transform> rewardSpawnPos;
    engine::Ref<DynamicLocalizedUILabel> dayLabel;

    void SetReward(const DayReward& reward);
    void SetDayText(std::string_view dayTextTerm);
    void SetBackgroundColour(engine::Color colour);
    // Sets the sprite's name only, not its size or whether the icon is active.
    void SetSpriteReward(std::string_view sprite);
    void SetFoodOrCurrencyReward(const DayReward& reward);
    void SetHorseReward(const DayReward& reward);
    void SetAccessoryReward(const DayReward& reward);
    void SetRewardText(int rewardValue, std::string_view rewardName);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};

}
