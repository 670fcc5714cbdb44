#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {
class UILabel;
}

namespace QuillmoorGames::Stallwend {

class BarDisplay;
class OversightModel;

// The XP and energy bars and the level label of one horse (the selected one at first), on
// the hub's object. While the XP display is held still, bank events leave the XP bar and the
// level label alone; the energy bar always follows. Both bars show their stored values at once
// when the scene starts.
class BarController : public engine::Behaviour {
public:
    engine::Ref<engine::ui::UILabel> horseLevel;
    engine::Ref<BarDisplay> xpBar;
    engine::Ref<BarDisplay> energyBar;

    int currentHorse() const { return currentHorse_; }
    bool CanUpdateDisplay() const { return canUpdateDisplay; }
    void SetCanUpdateDisplay(bool value);
    void SetCurrentHorse(int currentHorse);

    void Awake() override;
    void Start() override;

private:
    // At once for the scene's first showing, else animated.
    void RefreshXP(bool atOnce = false);
    void RefreshLevel();
    void RefreshEnergy(bool atOnce = false);
    static void Show(BarDisplay* bar, float value, float max, bool atOnce);

    engine::Ref<OversightModel> oversightModel;
    int currentHorse_ = 0;
    bool canUpdateDisplay = true;
};

}
