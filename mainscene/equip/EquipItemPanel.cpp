#include "mainscene/equip/EquipItemPanel.h"

#include "core/effects/ChangeRenderQueue.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/sound/SoundManager.h"
#include "horses/bodies/HorseAccessoryHolder.h"
#include "horses/bodies/HorseBody.h"
#include "horses/records/HorseData.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"


namespace QuillmoorGames::Stallwend::MainScene {

namespace {

// Per accessory kind, in AccessoryType order: the look field it compares with and how the
// body puts a value on.
struct EquipKind {
    int (*worn)(const HorseData& record);
    void (*wear)(HorseBody& body, int value);
};

const EquipKind kKinds[NumAccessoryTypes] = {
    {[](const HorseData& d) { return static_cast<int>(d.headAccessory); },
     [](HorseBody& b, int v) { b.ChangeHeadAccessory(static_cast<HeadAccessory>(v)); }},
    {[](const HorseData& d) { return static_cast<int>(d.bodyAccessory); },
     [](HorseBody& b, int v) { b.ChangeBodyAccessory(static_cast<BodyAccessory>(v)); }},
    {[](const HorseData& d) { return static_cast<int>(d.legAccessory); },
     [](HorseBody& b, int v) { b.ChangeLegAccessories(static_cast<LegAccessory>(v)); }},
    {[](const HorseData& d) { return static_cast<int>(d.tailAccessory); },
     [](HorseBody& b, int v) { b.ChangeTailAccessories(static_cast<TailAccessory>(v)); }},
    {[](const HorseData& d) { return static_cast<int>(d.maneAccessory); },
     [](HorseBody& b, int v) { b.ChangeManeAccessories(static_cast<ManeAccessory>(v)); }},
    {[](const HorseData& d) { return static_cast<int>(d.eyeMaterial); },
     [](HorseBody& b, int v) { b.ChangeEyeMaterial(static_cast<EyeMaterial>(v)); }},
    {[](const HorseData& d) { return static_cast<int>(d.particleAccessory); },
     [](HorseBody& b, int v) { b.ChangeParticleAccessory(static_cast<ParticleAccessory>(v)); }},
    {[](const HorseData& d) { return static_cast<int>(d.trailAccessory); },
     [](HorseBody& b, int v) { b.ChangeTrailAccessory(static_cast<TrailAccessory>(v)); }},
};

const EquipKind* KindOf(AccessoryType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < NumAccessoryTypes ? &kKinds[index] : nullptr;
}

void DrawOverPanel(engine::Transform& copy) {
    copy.gameObject().AddComponent<ChangeRenderQueue>().renderQueueValue = EquipItemPanel::DRAWN_OVER_PANEL_QUEUE;
}

}

void EquipItemPanel::SetItem(const QuillmoorGames::Stallwend::Accessory& item, HorseBody* horseBody,
                             std::shared_ptr<HorseData> horseData) {
    accessory = item;
    currentHorseData = std::move(horseData);
    UpdateEquippedState();
    const EquipKind* kind = KindOf(item.Type);
    engine::ui::UIButton* button = equipButton.Get();
    if (!kind || !button) return;
    button->onClick.Add([] {
        if (auto* sound = SoundManager::Instance()) sound->PlayForwardButton();
    });
    const auto names = HorseAccessoryHolder::AccessoryNames(item.Type);
    if (const auto value = static_cast<std::size_t>(item.EnumValue); value < names.size()) SetItemName(names[value]);
    if (engine::Transform* at = itemSpawnPos.Get()) {
        if (auto* holder = HorseAccessoryHolder::Instance())
            if (engine::Transform* copy = holder->SpawnAccessory(item.Type, item.EnumValue, *at, true)) {
                DrawOverPanel(*copy);
                // A leg preview is two wraps; the second is the spawn point's second child.
                if (item.Type == AccessoryType::LEG && at->childCount() > 1) DrawOverPanel(*at->GetChild(1));
            }
    }
    engine::Ref<EquipItemPanel> self(this);
    engine::Ref<HorseBody> horse(horseBody);
    const AccessoryType type = item.Type;
    const int worn = item.EnumValue;
    // The display horse is held weakly: a tile left over from a rebuilt stable does nothing.
    button->onClick.Add([self, horse, type, worn] {
        if (self && horse) self->ToggleAccessory(*horse, type, worn);
    });
}

void EquipItemPanel::UpdateEquippedState() {
    const EquipKind* kind = KindOf(accessory.Type);
    SetEquippedState(kind && currentHorseData && kind->worn(*currentHorseData) == accessory.EnumValue);
}

void EquipItemPanel::SetEquippedState(bool equipped) {
    if (engine::ui::UIButton* button = equipButton.Get())
        if (auto* sprite = button->GetComponent<engine::ui::UISprite>())
            sprite->color = equipped ? equippedColour : engine::Color::white;
}

void EquipItemPanel::ToggleAccessory(HorseBody& horse, AccessoryType type, int value) {
    const EquipKind* kind = KindOf(type);
    if (!kind || !currentHorseData) return;
    if (kind->worn(*currentHorseData) == value) {
        kind->wear(horse, TAKEN_OFF);
        SetEquippedState(false);
        return;
    }
    kind->wear(horse, value);
    RaiseItemEquippedEvent();
}

void EquipItemPanel::RaiseItemEquippedEvent() {
    ItemEquipped.Raise(*this, IntIdEventArgs(static_cast<int>(accessory.Type)));
}

void EquipItemPanel::SetItemName(std::string_view name) {
    if (auto* label = nameLabel.Get()) label->SetTextFromTerm(name);
}

}
