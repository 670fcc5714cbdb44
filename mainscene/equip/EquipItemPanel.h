#pragma once

#include "core/common/IntIdEventArgs.h"
#include "core/tables/Accessory.h"
#include "horses/bodies/AccessoryLook.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

#include <memory>
#include <string_view>

class DynamicLocalizedUILabel;
namespace engine::ui {
class UIButton;
}

namespace QuillmoorGames::Stallwend {
class HorseBody;
class HorseData;
}

namespace QuillmoorGames::Stallwend::MainScene {

// One tile of the equip grid: a small copy of an unlocked accessory with its name, tinted
// while the horse wears it. A tap plays the forward sound, then puts the accessory on the
// stable's display horse (which stores the look) or takes it off when already worn.
class EquipItemPanel : public engine::Behaviour {
public:
    // Every kind is taken off by its value 0 (NONE, and Eye1 for the eyes).
    static constexpr int TAKEN_OFF = 0;
    static constexpr int DRAWN_OVER_PANEL_QUEUE = AccessoryLook::DRAWN_OVER_PANEL_QUEUE;

    engine::Ref<engine::Transform> itemSpawnPos;
    engine::Ref<DynamicLocalizedUILabel> nameLabel;
    engine::Ref<engine::ui::UIButton> equipButton;
    engine::Color equippedColour = engine::Color::green;

    // Sender: the tile. ID = the accessory's kind.
    engine::Event<EquipItemPanel&, const IntIdEventArgs&> ItemEquipped;

    const QuillmoorGames::Stallwend::Accessory& Accessory() const { return accessory; }
    void SetAccessory(const QuillmoorGames::Stallwend::Accessory& value) { accessory = value; }

    void SetItem(const QuillmoorGames::Stallwend::Accessory& item, HorseBody* horseBody,
                 std::shared_ptr<HorseData> horseData);
    void UpdateEquippedState();
    void SetEquippedState(bool equipped);
    // Wears `value` of `type` on the horse, or takes that kind off when the record already
    // holds it.
    void ToggleAccessory(HorseBody& horse, AccessoryType type, int value);
    void RaiseItemEquippedEvent();
    void SetItemName(std::string_view name);

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
private:
    QuillmoorGames::Stallwend::Accessory accessory{AccessoryType::HEAD, TAKEN_OFF};
    std::shared_ptr<HorseData> currentHorseData;
};

}
