#pragma once

#include "core/common/IntIdEventArgs.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine::ui {
class UIGrid;
class UIScrollView;
}

namespace QuillmoorGames::Stallwend {
class HorseBody;
class UIFramework;
}

namespace QuillmoorGames::Stallwend::MainScene {

class EquipItemPanel;

// The equip panel of the stables' horse panel: a scrolling grid with one tile per accessory
// unlocked for the slot of the horse in front, rebuilt for every horse shown.
class EquipUI : public engine::Behaviour {
public:
    engine::Ref<engine::ui::UIScrollView> equipScrollView;
    engine::Ref<engine::ui::UIGrid> equipGrid;
    // The tile template (it carries an EquipItemPanel).
    std::string equipItemPanelPrefab;

    int currentHorseID = -1;
    engine::Ref<HorseBody> currentHorse;
    std::vector<engine::Ref<EquipItemPanel>> equipPanels;
    engine::Vector3 scrollViewStartPos;
    engine::Vector2 scrollViewStartOffset;

    void Show();
    void Hide();
    // No tiles, and the panel moved out, when the slot has no unlocked accessory or its
    // display horse could not be made.
    void SpawnUnlockedPrizesForHorse(int stableID, HorseBody* horse);
    void ClearExistingGridContents();
    EquipItemPanel* SpawnEquipItemPanel();
    void UpdateEquippedItemStates(EquipItemPanel& sender, const IntIdEventArgs& args);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;

private:
    engine::Ref<UIFramework> uiFramework;
    std::vector<engine::Subscription> tileEvents;
};

}
