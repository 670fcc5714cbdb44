#pragma once

#include "core/bars/LevelBar.h"

namespace QuillmoorGames::Stallwend {

// The player's XP bar and level label, from the hub's XP bank.
class PlayerXPDisplay : public LevelBar {
public:
    engine::Ref<engine::ui::UILabel> playerLevel;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;
};

}
