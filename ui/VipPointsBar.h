#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {
class UILabel;
}

namespace QuillmoorGames::Stallwend {

class BarDisplay;
class VipPointsController;

// The VIP points bar and VIP level label. The label changes when the bar wraps; a level-up
// that does not make the bar wrap changes it at once.
class VipPointsBar : public engine::Behaviour {
public:
    engine::Ref<engine::ui::UILabel> vipLevelLabel;

    void Awake() override;
    void Start() override;

private:
    void RefreshBar();
    void RefreshLevel();

    engine::Ref<VipPointsController> vipPointsController;
    engine::Ref<BarDisplay> vipBar;
};

}
