#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend {

// Carries two requests from one scene to the main scene: open the horse level-up prize
// screen, or the quests panel, when it starts. The main-scene components that act on a flag
// clear it.
class StateDDOL : public engine::Behaviour {
public:
    static StateDDOL* Instance();

    bool ShowHorseLevelUpOnLoad = false;
    bool ShowQuestsPanelOnLoad = false;

    void Awake() override;
};

}
