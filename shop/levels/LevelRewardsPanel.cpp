/*
 * Turns one PlayerLevelReward row into a grid of entries. SetRewards clears the grid, runs the
 * Create methods in display order and lays the grid out once at the end. Each of them adds nothing
 * when the row has no reward of its kind; otherwise it takes an entry from MakeEntry and fills in
 * its text, picture or 3D model. The horse spawner has to be set before SetRewards, because horse
 * models are spawned while the entries are being made.
 */
#include "shop/levels/LevelRewardsPanel.h"

#include "core/effects/ChangeRenderQueue.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/tables/DifficultyCurves.h"
#include "horses/bodies/AccessoryLook.h"
#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseSpawner.h"
#include "horses/records/BaseHorseDataContainer.h"
#include "quests/log/QuestsUI.h"
#include "shop/levels/LevelRewardDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

// The label term and sprite name shown for one unlocked area.
struct AreaEntry {
    const char* term;
    const char* sprite;
};

// By PlayerLevelReward::AreaReward, NONE first.
constexpr AreaEntry kAreas[] = {
    {"", ""},
    {"Jump Arena Unlocked", "icon_location_jump"},
    {"Merevale Cove Unlocked", "icon_location_cove"},
    {"Mystic Cave Unlocked", "icon_location_cave"},
};

}

HorseSpawner* LevelRewardsPanel::GetHorseSpawner() const { return horseSpawner.Get(); }

void LevelRewardsPanel::SetHorseSpawner(HorseSpawner* spawner) { horseSpawner = spawner; }

void LevelRewardsPanel::SetRewards(const PlayerLevelReward& reward) {
    // Entries from an earlier row go first, so calling this again replaces the list and does not
    // add to it.
    if (auto* grid = rewardsGrid.Get()) QuestsUI::ClearGrid(*grid);
    CreateAreaUnlockReward(reward);
    CreateHorseUnlockReward(reward);
    CreateStableUnlockReward(reward);
    CreateStableUpgradeReward(reward);
    CreateFarmUpgradeReward(reward);
    CreateFreeRunLivesReward(reward);
    for (const Accessory& accessory : reward.AccessoriesUnlocked()) CreateAccessoryUnlockReward(accessory);
    // Laid out after the last entry is in, as each Create method only adds its entry to the grid.
    if (auto* grid = rewardsGrid.Get()) grid->Reposition();
}

void LevelRewardsPanel::SetHeadingText(int level) {
    if (auto* label = headingLabel.Get()) label->SetTextFromTerm(LEVEL_PARAM, std::to_string(level), LEVEL_HEADING_TERM);
}

void LevelRewardsPanel::SetHeadingText(std::string_view term) {
    if (auto* label = headingLabel.Get()) label->SetTextFromTerm(term);
}

void LevelRewardsPanel::SetBackgroundGradient(engine::Color top, engine::Color bottom) {
    auto* sprite = background.Get();
    if (!sprite) return;
    // The two colours are set together with the flag that turns the gradient on.
    sprite->applyGradient = true;
    sprite->gradientTop = top;
    sprite->gradientBottom = bottom;
}

void LevelRewardsPanel::CreateAreaUnlockReward(const PlayerLevelReward& reward) {
    const int area = static_cast<int>(reward.AreaUnlocked());
    // The enum value is the index into kAreas, so the table must keep the enum's order. With four
    // rows, 1 to 3 make an entry (2 gives Merevale Cove), while 0 (NONE) and anything from 4 up
    // make none.
    if (area <= 0 || area >= static_cast<int>(std::size(kAreas))) return;
    CreateSpriteReward(reward, kAreas[area].term, kAreas[area].sprite);
}

void LevelRewardsPanel::CreateHorseUnlockReward(const PlayerLevelReward& reward) {
    if (reward.HorseUnlocked() == PlayerLevelReward::NONE) return;
    LevelRewardDisplay* entry = MakeEntry(horseUnlockPrefab);
    if (!entry) return;
    // Without a curve row for this horse the label keeps the template's text, and the model is
    // still spawned below.
    if (const auto row = DifficultyCurves::FindHorseCurveData(reward.HorseUnlocked()))
        entry->SetLabelHorseUnlock(row->Name);
    SpawnHorse(reward.HorseUnlocked(), *entry);
}

void LevelRewardsPanel::CreateStableUnlockReward(const PlayerLevelReward& reward) {
    if (reward.StableUnlocked()) CreateSpriteReward(reward, "Stable Unlock", "icon_stable_add");
}

void LevelRewardsPanel::CreateStableUpgradeReward(const PlayerLevelReward& reward) {
    if (reward.StableUpgraded()) CreateSpriteReward(reward, "Stable Level Upgrade", "icon_stable_upgrade");
}

void LevelRewardsPanel::CreateFarmUpgradeReward(const PlayerLevelReward& reward) {
    if (reward.FarmUpgraded()) CreateSpriteReward(reward, "Farm Level Upgrade", "icon_farm_upgrade");
}

void LevelRewardsPanel::CreateFreeRunLivesReward(const PlayerLevelReward& reward) {
    // NONE marks a row without extra lives, so no entry is made for it.
    if (reward.FreeRunLives() == PlayerLevelReward::NONE) return;
    CreateQuantitySpriteReward(FREE_RUN_LIVES_TERM, "icon_life_increase", reward.FreeRunLives(), FREE_RUN_LIVES_PARAM);
}

void LevelRewardsPanel::CreateAccessoryUnlockReward(const Accessory& accessory) {
    LevelRewardDisplay* entry = MakeEntry(accessoryUnlockPrefab);
    const int kind = static_cast<int>(accessory.Type);
    // A kind outside the eight keeps its entry, empty.
    if (!entry || kind < 0 || kind >= NumAccessoryTypes) return;
    SetAccessoryLabel(AccessoryLook::Name(accessory), *entry);
    SpawnAccessory(accessory, *entry);
}

LevelRewardDisplay* LevelRewardsPanel::CreateSpriteReward(const PlayerLevelReward&, std::string_view term,
                                                          std::string_view spriteName) {
    // Area, stable and farm rewards share this one template and differ only in term and sprite.
    LevelRewardDisplay* entry = MakeEntry(spriteIconPrefab);
    if (!entry) return nullptr;
    entry->SetSpriteTerm(term);
    entry->SetSprite(spriteName);
    return entry;
}

LevelRewardDisplay* LevelRewardsPanel::CreateQuantitySpriteReward(std::string_view term, std::string_view spriteName,
                                                                  int quantity, std::string_view paramName) {
    LevelRewardDisplay* entry = MakeEntry(spriteIconPrefab);
    if (!entry) return nullptr;
    entry->SetSpriteTerm(term, quantity, paramName);
    entry->SetSprite(spriteName);
    return entry;
}

void LevelRewardsPanel::SpawnHorse(int horseID, LevelRewardDisplay& entry) {
    HorseSpawner* spawner = horseSpawner.Get();
    engine::Transform* at = entry.spawnPos3D.Get();
    // Without a spawner or a place to stand, the entry keeps its text and goes without a model.
    if (!spawner || !at) return;
    // The display horse gets a HorseData object of its own, built from the base data for this ID.
    auto look = std::make_shared<HorseData>(BaseHorseDataContainer::Instance().GetBaseHorseData(horseID));
    // The render queue is set on the spawned horse so that the model is drawn over the panel and
    // not hidden behind it.
    if (HorseBody* horse = spawner->SpawnDisplayHorse(look, *at, engine::Vector3::zero, engine::Quaternion::identity))
        horse->gameObject().AddComponent<ChangeRenderQueue>().renderQueueValue = AccessoryLook::DRAWN_OVER_PANEL_QUEUE;
}

void LevelRewardsPanel::SpawnAccessory(const Accessory& accessory, LevelRewardDisplay& entry) {
    if (engine::Transform* at = entry.spawnPos3D.Get()) AccessoryLook::SpawnOverPanel(accessory, *at);
}

void LevelRewardsPanel::SetAccessoryLabel(std::string_view accessoryName, LevelRewardDisplay& entry) {
    entry.SetAccessoryAvailable(accessoryName);
}

LevelRewardDisplay* LevelRewardsPanel::MakeEntry(const std::string& prefab) {
    auto* grid = rewardsGrid.Get();
    // The entry is created as a child of the grid, which is how Reposition later finds it to lay
    // out.
    engine::GameObject* made = grid ? runtime().GetTemplates().Instantiate(prefab, &grid->transform()) : nullptr;
    auto* entry = made ? made->GetComponent<LevelRewardDisplay>() : nullptr;
    // Null comes back when there is no grid, no object was made or the template lacks the
    // component, and callers must check for it. Only the last case is logged here.
    if (made && !entry) engine::Log::Error("LevelRewardsPanel: the template " + prefab + " has no LevelRewardDisplay");
    return entry;
}

void LevelRewardsPanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    // The horse spawner is not listed because it is handed in through SetHorseSpawner and not set
    // on the scene.
    refs.Need("rewardsGrid", rewardsGrid).Need("headingLabel", headingLabel).Need("background", background)
        .NeedTemplate("spriteIconPrefab", spriteIconPrefab).NeedTemplate("horseUnlockPrefab", horseUnlockPrefab)
        .NeedTemplate("accessoryUnlockPrefab", accessoryUnlockPrefab);
}

}
