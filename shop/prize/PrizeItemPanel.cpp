/*
 * Fills one cell of the prize grid and wires its preview button. UnlockPrizeController calls
 * SetItem on each new cell, then gives it a chance and a cost. The chance used by the draw and the
 * one on the label arrive by separate calls, so after SetChance the label keeps its old text until
 * ShowChance.
 */
#include "shop/prize/PrizeItemPanel.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/sound/SoundManager.h"
#include "horses/bodies/AccessoryLook.h"
#include "horses/bodies/HorseBody.h"
#include "shop/prize/ShownChances.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace QuillmoorGames::Stallwend::MainScene {

void PrizeItemPanel::SetItem(const QuillmoorGames::Stallwend::Accessory& prize, HorseBody* previewHorse) {
    accessory = prize;
    if (auto* label = nameLabel.Get())
        if (const std::string_view name = AccessoryLook::Name(prize); !name.empty()) label->SetTextFromTerm(name);
    if (engine::Transform* at = itemSpawnPos.Get()) AccessoryLook::SpawnOverPanel(prize, *at);
    engine::ui::UIButton* button = previewButton.Get();
    if (!button) return;
    // Handlers are added and none removed, so SetItem is for a fresh cell: a second call would
    // leave the first prize's handlers on the button as well.
    button->onClick.Add([] {
        if (auto* sound = SoundManager::Instance()) sound->PlayForwardButton();
    });
    // The model is held weakly: it goes with the screen's next opening.
    engine::Ref<HorseBody> horse(previewHorse);
    button->onClick.Add([horse, prize] {
        if (auto* body = horse.Get()) AccessoryLook::Wear(*body, prize.Type, prize.EnumValue);
    });
}

void PrizeItemPanel::SetChance(float chance) { currentChance = chance; }

void PrizeItemPanel::ShowChance(int tenthsOfPercent) {
    if (auto* label = chanceLabel.Get()) label->SetText(ChanceText(tenthsOfPercent));
}

void PrizeItemPanel::SetCost(int cost) {
    if (auto* label = costToIncreaseChance.Get()) label->SetText(std::to_string(cost));
}

// Moves the button's parent, so whatever else sits under that parent goes with it. A button
// without a parent stays where it is.
void PrizeItemPanel::HideIncreaseChanceButton(UIFramework& uiFramework) {
    engine::ui::UIButton* button = increaseChanceButton.Get();
    engine::Transform* parent = button ? button->transform().parent() : nullptr;
    if (parent) uiFramework.MoveOut(parent->gameObject());
}

std::string PrizeItemPanel::ChanceText(int tenthsOfPercent) {
    return ShownChances::Percent(tenthsOfPercent) + "\n" + CHANCE_TEXT;
}

void PrizeItemPanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("itemSpawnPos", itemSpawnPos).Need("nameLabel", nameLabel).Need("chanceLabel", chanceLabel)
        .Need("costToIncreaseChance", costToIncreaseChance).Need("previewButton", previewButton)
        .Need("increaseChanceButton", increaseChanceButton);
}

}
