/*
 * Fills one calendar cell from a DayReward: the day label, then a text with either an icon or a
 * spawned accessory model. SetReward chooses the setter by reward type; foods and gems share one
 * path through two lookup tables, while horses and accessories share the unlock text. References
 * are tested before use, so a cell with an unset one still fills in the rest.
 */
#include "quests/daily/DailyPrizePanel.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/tables/DifficultyCurves.h"
#include "core/tables/HorseCurveData.h"
#include "horses/bodies/HorseAccessoryHolder.h"
#include "quests/common/AccessoryPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/UISprite.h"

#include <array>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

// By DayRewardType, APPLE to GEM.
constexpr std::array<const char*, 6> kSprites = {"food1", "food2", "food3", "food4", "food5", "crystal"};
// Indexed like kSprites, so the two tables must keep the same order. Each entry is both the
// translation term and the text shown when no translation is found.
constexpr std::array<const char*, 6> kNames = {"Apple", "Carrot", "Banana", "Pumpkin", "Watermelon", "Gem"};

}

void DailyPrizePanel::SetReward(const DayReward& reward) {
    if (auto* label = dayLabel.Get()) label->SetTextFromTerm(DAY_PARAM, std::to_string(reward.DayNum), DAY_TERM);
    switch (reward.Type) {
    case DayRewardType::APPLE:
    case DayRewardType::CARROT:
    case DayRewardType::BANANA:
    case DayRewardType::PUMPKIN:
    case DayRewardType::WATERMELON:
    case DayRewardType::GEM:
        SetFoodOrCurrencyReward(reward);
        break;
    case DayRewardType::HORSE:
        SetHorseReward(reward);
        break;
    case DayRewardType::ACCESSORY:
        SetAccessoryReward(reward);
        break;
    }
}

void DailyPrizePanel::SetDayText(std::string_view dayTextTerm) {
    if (auto* label = dayLabel.Get()) label->SetTextFromTerm(dayTextTerm);
}

void DailyPrizePanel::SetBackgroundColour(engine::Color colour) {
    if (auto* sprite = background.Get()) sprite->color = colour;
}

void DailyPrizePanel::SetSpriteReward(std::string_view sprite) {
    if (auto* icon = rewardIcon.Get()) icon->spriteName = std::string(sprite);
}

// Valid for APPLE to GEM only, because the type's number indexes both tables: GEM is 5 and picks
// "crystal" and "Gem", while HORSE, 6, would read past their end.
void DailyPrizePanel::SetFoodOrCurrencyReward(const DayReward& reward) {
    const auto index = static_cast<std::size_t>(reward.Type);
    SetSpriteReward(kSprites[index]);
    const std::string name = kNames[index];
    // The name in the form of its number: "1 Gem", "2 Gems".
    SetRewardText(reward.Value, runtime().Single<engine::l10n::Localization>().GetTranslation(name, reward.Value).value_or(name));
}

// The reward's value is a catalogue id here, not an amount: 108 looks up that horse's name and
// gives the sprite name "horse_108". An id without a catalogue row leaves the name in the text
// empty.
void DailyPrizePanel::SetHorseReward(const DayReward& reward) {
    const auto row = DifficultyCurves::FindHorseCurveData(reward.Value);
    if (auto* label = rewardLabel.Get()) label->SetTextFromTerm(UNLOCK_PARAM, row ? row->Name : "", UNLOCK_TERM);
    SetSpriteReward("horse_" + std::to_string(reward.Value));
    // Only the width is changed; the height stays as the template has it.
    if (auto* icon = rewardIcon.Get()) icon->size.x = HORSE_ICON_WIDTH;
}

void DailyPrizePanel::SetAccessoryReward(const DayReward& reward) {
    // The sub type comes in as a plain number, so it is checked before the cast. Outside the known
    // kinds the cell keeps its day label and the template's icon and text.
    if (reward.SubType < 0 || reward.SubType > static_cast<int>(AccessoryType::TRAIL)) return;
    const auto type = static_cast<AccessoryType>(reward.SubType);
    const auto names = HorseAccessoryHolder::AccessoryNames(type);
    // A value outside the kind's name list gives an empty name instead of an out-of-range read.
    const std::string name =
        reward.Value >= 0 && static_cast<std::size_t>(reward.Value) < names.size() ? names[static_cast<std::size_t>(reward.Value)] : "";
    if (engine::Transform* at = rewardSpawnPos.Get()) SpawnAccessoryPreview(type, reward.Value, *at);
    if (auto* label = rewardLabel.Get()) label->SetTextFromTerm(UNLOCK_PARAM, name, UNLOCK_TERM);
    // The spawned model takes the icon's place. Nothing in this class switches the icon on again,
    // so a cell that has shown an accessory is not reusable for another kind of reward.
    if (auto* icon = rewardIcon.Get()) icon->gameObject().SetActive(false);
}

void DailyPrizePanel::SetRewardText(int rewardValue, std::string_view rewardName) {
    if (auto* label = rewardLabel.Get())
        label->SetTextFromTerm({{"REWARDVALUE", std::to_string(rewardValue)}, {"REWARDNAME", std::string(rewardName)}},
                               REWARD_TERM);
}

void DailyPrizePanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("background", background).Need("rewardLabel", rewardLabel).Need("rewardIcon", rewardIcon)
        .Need("rewardSpawnPos", rewardSpawnPos).Need("dayLabel", dayLabel);
}

}
