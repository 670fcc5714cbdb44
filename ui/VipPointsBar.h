#pragma once

#include "core/bars/LevelBar.h"

namespace QuillmoorGames::Stallwend {

// The VIP points bar and VIP level label, from the VIP controller's bank.
class VipPointsBar : public LevelBar {
public:
    engine::Ref<engine::ui::UILabel> vipLevelLabel;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;
};

}
