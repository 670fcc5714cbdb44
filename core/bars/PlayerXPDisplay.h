#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {
class UILabel;
}

namespace QuillmoorGames::Stallwend {

class BarDisplay;
class OversightModel;

// The player's XP bar and level label. The label changes when the bar wraps, after its fill;
// when a level-up does not make the bar wrap (the new level spans no more XP) it changes at once.
class PlayerXPDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::ui::UILabel> playerLevel;

    void Awake() override;
    void Start() override;

private:
    void RefreshBar();
    void RefreshLevel();

    engine::Ref<OversightModel> oversightModel;
    engine::Ref<BarDisplay> xpBar;
};

}
