#pragma once

#include "core/tables/TimedEventReward.h"

#include "engine/core/Behaviour.h"

#include <optional>
#include <string>
#include <string_view>

class DynamicLocalizedUILabel;
namespace engine {
class Transform;
}
namespace engine::ui {
class UILabel;
class UISprite;
}

namespace QuillmoorGames::Stallwend {
class HorseSpawner;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The preview of one stage's reward in the timed-event window: a display model of an
// accessory or horse, or the sprite and amount of food and currency, with its name and the
// mark of a reward already won.
class TimedEventRewardPanel : public engine::Behaviour {
public:
    static constexpr const char* AMOUNT_TERM = "DailyReward";
    static constexpr float HORSE_EMISSION = 0.1f;

    engine::Ref<DynamicLocalizedUILabel> nameLabel;
    std::optional<TimedEventReward> reward;
    engine::Ref<engine::Transform> spawnedReward;
    engine::Ref<engine::Transform> rewardSpawnPos;
    engine::Ref<engine::ui::UISprite> rewardSprite;
    engine::Ref<engine::ui::UILabel> rewardQuantity;
    engine::Ref<engine::GameObject> rewardUnlockedIcon;

    void SetReward(const TimedEventReward& shown);
    void RewardUnlocked(bool unlocked);
    void SpawnAccessoryReward();
    void SpawnHorseReward();
    void SpawnFoodOrCurrencyReward();
    void SetRewardName(std::string_view name);
    void SetRewardName(std::string_view rewardName, int quantity);
    void SetSpriteReward(std::string_view sprite);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;

private:
    HorseSpawner* Spawner();

    engine::Ref<HorseSpawner> horseSpawner;
};

}
