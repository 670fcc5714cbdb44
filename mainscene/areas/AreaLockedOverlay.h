#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

class DynamicLocalizedUILabel;

namespace engine::ui {
class UIButton;
class UILabel;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The overlay over a locked area's label point: the area's name, the level that opens it and its
// gem price, with an unlock button for the players who may buy it early. The button says what it
// buys: its caption names the area before the price ("Unlock Merevale Cove for 190 gems").
class AreaLockedOverlay : public engine::Behaviour {
public:
    static constexpr const char* UNLOCK_TERM = "AreaLocked_Unlock";
    static constexpr const char* AREA_PARAM = "AREA";

    engine::Ref<DynamicLocalizedUILabel> areaNameLabel;
    engine::Ref<engine::ui::UILabel> levelUnlockedLabel;
    engine::Ref<engine::ui::UIButton> unlockButton;
    engine::Ref<engine::ui::UILabel> areaUnlockCostLabel;
    engine::Ref<DynamicLocalizedUILabel> unlockCaption;

    void SetLabels(const std::string& areaNameTerm, int levelUnlocked, int areaCost, bool dontDestroyUnlockButton);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};

}
