/*
 * Fills the panel that previews a stage's reward. SetReward clears what the last reward left,
 * remembers the new one and hands over to the spawn method for its type. Accessories and horses
 * become models under rewardSpawnPos, while food and currency use a sprite with an amount. The
 * spawn methods read the remembered reward, so they do nothing before one is set, and a value out
 * of range leaves the affected part blank.
 */
#include "quests/timed/TimedEventRewardPanel.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/tables/DifficultyCurves.h"
#include "core/tables/HorseCurveData.h"
#include "horses/bodies/HorseAccessoryHolder.h"
#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseSpawner.h"
#include "horses/records/BaseHorseDataContainer.h"
#include "quests/common/AccessoryPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/l10n/Localization.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <array>
#include <memory>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

// Indexed by a food reward's SubType in parallel with kFoodNames: SubType 1 gives "food2" and
// "Carrot". The range check uses this array's size alone, so both must stay the same length.
constexpr std::array<const char*, 5> kFoodSprites = {"food1", "food2", "food3", "food4", "food5"};
constexpr std::array<const char*, 5> kFoodNames = {"Apple", "Carrot", "Banana", "Pumpkin", "Watermelon"};

}

void TimedEventRewardPanel::Awake() { Spawner(); }

// Looks the spawner up on first need and keeps it, so SetReward also works before Awake has run. A
// search that found nothing is repeated at the next call.
HorseSpawner* TimedEventRewardPanel::Spawner() {
    if (!horseSpawner) horseSpawner = engine::Object::FindObjectOfType<HorseSpawner>();
    return horseSpawner.Get();
}

// Can be called again for another reward: everything is emptied or hidden first, so a spawn method
// that returns early leaves no trace of the previous one.
void TimedEventRewardPanel::SetReward(const TimedEventReward& shown) {
    if (engine::Transform* at = rewardSpawnPos.Get())
        while (at->childCount() > 0) {
            engine::GameObject& child = at->GetChild(at->childCount() - 1)->gameObject();
            // The loop runs until childCount is 0, so detaching is what lets it end even if
            // Destroy removes the object later.
            child.transform().SetParent(nullptr);
            engine::Object::Destroy(&child);
        }
    spawnedReward.Reset();
    SetRewardName("");
    // Must come before the switch, since the spawn methods take no argument and read this member.
    reward = shown;
    if (auto* sprite = rewardSprite.Get()) sprite->gameObject().SetActive(false);
    if (auto* label = rewardQuantity.Get()) label->gameObject().SetActive(false);
    switch (shown.Type) {
    case EventRewardType::ACCESSORY: SpawnAccessoryReward(); break;
    case EventRewardType::HORSE: SpawnHorseReward(); break;
    case EventRewardType::FOOD:
    case EventRewardType::GEMS:
    case EventRewardType::HORSESHOES: SpawnFoodOrCurrencyReward(); break;
    }
}

void TimedEventRewardPanel::RewardUnlocked(bool unlocked) {
    if (auto* icon = rewardUnlockedIcon.Get()) icon->SetActive(unlocked);
}

void TimedEventRewardPanel::SpawnAccessoryReward() {
    // Keeps the cast below within the accessory types, of which TRAIL is the highest accepted.
    if (!reward || reward->SubType < 0 || reward->SubType > static_cast<int>(AccessoryType::TRAIL)) return;
    const auto type = static_cast<AccessoryType>(reward->SubType);
    const auto names = HorseAccessoryHolder::AccessoryNames(type);
    if (reward->Index >= 0 && static_cast<std::size_t>(reward->Index) < names.size())
        SetRewardName(names[static_cast<std::size_t>(reward->Index)]);
    if (engine::Transform* at = rewardSpawnPos.Get()) spawnedReward = SpawnAccessoryPreview(type, reward->Index, *at);
}

void TimedEventRewardPanel::SpawnHorseReward() {
    if (!reward) return;
    // Set before the checks for a spawn point and spawner, so the name appears even when no model
    // can be shown.
    if (const auto row = DifficultyCurves::FindHorseCurveData(reward->Index)) SetRewardName(row->Name);
    engine::Transform* at = rewardSpawnPos.Get();
    HorseSpawner* spawner = Spawner();
    if (!at || !spawner) return;
    // A separate HorseData is built for the display, and it is also asked afterwards whether the
    // look is emissive.
    auto look = std::make_shared<HorseData>(BaseHorseDataContainer::Instance().GetBaseHorseData(reward->Index));
    HorseBody* horse = spawner->SpawnDisplayHorse(look, *at, engine::Vector3::zero, engine::Quaternion::Euler(0, 0, 0));
    if (!horse) return;
    spawnedReward = &horse->transform();
    if (look->Emissive()) horse->LowerEmission(HORSE_EMISSION);
}

void TimedEventRewardPanel::SpawnFoodOrCurrencyReward() {
    if (!reward) return;
    std::string sprite, name;
    switch (reward->Type) {
    case EventRewardType::FOOD:
        // Returns before anything is shown: with five foods, SubType 5 or -1 leaves the sprite and
        // amount hidden and the name blank.
        if (reward->SubType < 0 || reward->SubType >= static_cast<int>(kFoodSprites.size())) return;
        sprite = kFoodSprites[static_cast<std::size_t>(reward->SubType)];
        name = kFoodNames[static_cast<std::size_t>(reward->SubType)];
        break;
    case EventRewardType::GEMS:
        sprite = "crystal";
        name = "Gem";
        break;
    case EventRewardType::HORSESHOES:
        sprite = "horseshoe";
        name = "Horseshoe";
        break;
    default: return;
    }
    SetSpriteReward(sprite);
    SetRewardName(name, reward->Quantity);
    if (auto* label = rewardQuantity.Get()) {
        label->SetText(std::to_string(reward->Quantity));
        label->gameObject().SetActive(true);
    }
}

void TimedEventRewardPanel::SetRewardName(std::string_view name) {
    if (auto* label = nameLabel.Get()) label->SetTextFromTerm(name);
}

// Translates in two steps: first the noun in the form that fits the quantity, then the AMOUNT_TERM
// text with number and noun filled in. A noun without a translation is used as written.
void TimedEventRewardPanel::SetRewardName(std::string_view rewardName, int quantity) {
    DynamicLocalizedUILabel* label = nameLabel.Get();
    if (!label) return;
    const std::string term(rewardName);
    // The name in the form of its number: "1 Gem", "2 Gems".
    const std::string translated =
        runtime().Single<engine::l10n::Localization>().GetTranslation(term, quantity).value_or(term);
    label->SetTextFromTerm({{"REWARDVALUE", std::to_string(quantity)}, {"REWARDNAME", translated}}, AMOUNT_TERM);
}

void TimedEventRewardPanel::SetSpriteReward(std::string_view sprite) {
    if (auto* shown = rewardSprite.Get()) {
        shown->spriteName = std::string(sprite);
        // Needed because SetReward hides the sprite for every reward and only this kind shows it
        // again.
        shown->gameObject().SetActive(true);
    }
}

// Lists the references that must be assigned from outside. The spawner is left out because the
// panel finds it itself, and spawnedReward because it is filled at run time.
void TimedEventRewardPanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("nameLabel", nameLabel).Need("rewardSpawnPos", rewardSpawnPos).Need("rewardSprite", rewardSprite)
        .Need("rewardQuantity", rewardQuantity).Need("rewardUnlockedIcon", rewardUnlockedIcon);
}

}
