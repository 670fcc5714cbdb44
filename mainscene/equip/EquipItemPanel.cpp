/*
 * Runs one tile of the equip grid, from its setup to the taps on it. SetItem keeps the accessory
 * and the horse's record, shows name and model, and hooks up the button; a tap then goes to
 * ToggleAccessory. The tint is worked out from the record, which the tile shares with its
 * neighbours, and the ItemEquipped event lets the owner refresh them all after a change.
 */
#include "mainscene/equip/EquipItemPanel.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/sound/SoundManager.h"
#include "horses/bodies/AccessoryLook.h"
#include "horses/bodies/HorseBody.h"
#include "horses/records/HorseData.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"


namespace QuillmoorGames::Stallwend::MainScene {

namespace {

bool IsKind(AccessoryType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < NumAccessoryTypes;
}

}

void EquipItemPanel::SetItem(const QuillmoorGames::Stallwend::Accessory& item, HorseBody* horseBody,
                             std::shared_ptr<HorseData> horseData) {
    accessory = item;
    currentHorseData = std::move(horseData);
    // Done before the early return, so a tile with an unknown kind of item still gets its plain
    // colour.
    UpdateEquippedState();
    engine::ui::UIButton* button = equipButton.Get();
    if (!IsKind(item.Type) || !button) return;
    // SetItem should run once per tile, since each call adds two more click handlers. The sound's
    // handler is added ahead of the one that changes the horse.
    button->onClick.Add([] {
        if (auto* sound = SoundManager::Instance()) sound->PlayForwardButton();
    });
    if (const std::string_view name = AccessoryLook::Name(item); !name.empty()) SetItemName(name);
    if (engine::Transform* at = itemSpawnPos.Get()) AccessoryLook::SpawnOverPanel(item, *at);
    engine::Ref<EquipItemPanel> self(this);
    engine::Ref<HorseBody> horse(horseBody);
    // Copied for the handler, so a later SetAccessory does not change what a tap puts on.
    const AccessoryType type = item.Type;
    const int worn = item.EnumValue;
    // The display horse is held weakly: a tile left over from a rebuilt stable does nothing.
    button->onClick.Add([self, horse, type, worn] {
        if (self && horse) self->ToggleAccessory(*horse, type, worn);
    });
}

void EquipItemPanel::UpdateEquippedState() {
    SetEquippedState(IsKind(accessory.Type) && currentHorseData &&
                     AccessoryLook::Worn(*currentHorseData, accessory.Type) == accessory.EnumValue);
}

void EquipItemPanel::SetEquippedState(bool equipped) {
    if (engine::ui::UIButton* button = equipButton.Get())
        if (auto* sprite = button->GetComponent<engine::ui::UISprite>())
            sprite->color = equipped ? equippedColour : engine::Color::white;
}

void EquipItemPanel::ToggleAccessory(HorseBody& horse, AccessoryType type, int value) {
    if (!IsKind(type) || !currentHorseData) return;
    // If the record holds 2, tapping the tile for 5 wears 5 and raises the event, so tile 2 can
    // lose its tint. Tapping 5 again wears 0, and only this tile's tint has to change.
    if (AccessoryLook::Worn(*currentHorseData, type) == value) {
        AccessoryLook::Wear(horse, type, TAKEN_OFF);
        SetEquippedState(false);
        return;
    }
    AccessoryLook::Wear(horse, type, value);
    RaiseItemEquippedEvent();
}

void EquipItemPanel::RaiseItemEquippedEvent() {
    ItemEquipped.Raise(*this, IntIdEventArgs(static_cast<int>(accessory.Type)));
}

void EquipItemPanel::SetItemName(std::string_view name) {
    if (auto* label = nameLabel.Get()) label->SetTextFromTerm(name);
}

void EquipItemPanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("itemSpawnPos", itemSpawnPos).Need("nameLabel", nameLabel).Need("equipButton", equipButton);
}

}
