#pragma once

#include "core/hub/PlayerLevelReward.h"
#include "core/tables/Accessory.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <string>
#include <string_view>

class DynamicLocalizedUILabel;
namespace engine::ui {
class UIGrid;
class UISprite;
}

namespace QuillmoorGames::Stallwend {
class HorseSpawner;
}

namespace QuillmoorGames::Stallwend::MainScene {

class LevelRewardDisplay;

// What one player level unlocks, as a heading over a grid of entries: the area, the horse (with
// its model), the stable and farm upgrades, the free-run lives and each accessory (with its
// model), in that order. Rebuilt from scratch for every row it is given.
class LevelRewardsPanel : public engine::Behaviour {
public:
    static constexpr const char* LEVEL_HEADING_TERM = "LevelRewardX";
    static constexpr const char* LEVEL_PARAM = "LEVEL";
    static constexpr const char* FREE_RUN_LIVES_TERM = "Free Run Lives";
    static constexpr const char* FREE_RUN_LIVES_PARAM = "FREERUNLIVES";

    engine::Ref<engine::ui::UIGrid> rewardsGrid;
    engine::Ref<DynamicLocalizedUILabel> headingLabel;
    engine::Ref<engine::ui::UISprite> background;
    // Entry templates (each carries a LevelRewardDisplay).
    std::string spriteIconPrefab;
    std::string horseUnlockPrefab;
    std::string accessoryUnlockPrefab;

    HorseSpawner* GetHorseSpawner() const;
    void SetHorseSpawner(HorseSpawner* spawner);

    void SetRewards(const PlayerLevelReward& reward);
    void SetHeadingText(int level);
    void SetHeadingText(std::string_view term);
    void SetBackgroundGradient(engine::Color top, engine::Color bottom);
    void CreateAreaUnlockReward(const PlayerLevelReward& reward);
    void CreateHorseUnlockReward(const PlayerLevelReward& reward);
    void CreateStableUnlockReward(const PlayerLevelReward& reward);
    void CreateStableUpgradeReward(const PlayerLevelReward& reward);
    void CreateFarmUpgradeReward(const PlayerLevelReward& reward);
    void CreateFreeRunLivesReward(const PlayerLevelReward& reward);
    void CreateAccessoryUnlockReward(const Accessory& accessory);
    LevelRewardDisplay* CreateSpriteReward(const PlayerLevelReward& reward, std::string_view term,
                                           std::string_view spriteName);
    LevelRewardDisplay* CreateQuantitySpriteReward(std::string_view term, std::string_view spriteName, int quantity,
                                                   std::string_view paramName);
    void SpawnHorse(int horseID, LevelRewardDisplay& entry);
    void SpawnAccessory(const Accessory& accessory, LevelRewardDisplay& entry);
    void SetAccessoryLabel(std::string_view accessoryName, LevelRewardDisplay& entry);

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
private:
    LevelRewardDisplay* MakeEntry(const std::string& prefab);

    engine::Ref<HorseSpawner> horseSpawner;
};

}
