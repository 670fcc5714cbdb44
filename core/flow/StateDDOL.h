#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend {

// Carries a request from the race scene to the main scene: open the quests panel when it
// starts; the quest notifier there clears it. (The prize draw a horse level-up's claim asks for
// is kept in the store by the level-up panel, so that no kill loses it.)
class StateDDOL : public engine::Behaviour {
public:
    static StateDDOL* Instance();

    bool ShowQuestsPanelOnLoad = false;

    void Awake() override;
};

}
