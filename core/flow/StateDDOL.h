#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend {

// Carries a request from the race scene to the main scene: open the quests panel when it
// starts; the quest notifier there clears it. The request is kept in the store from the race's
// quest claim on, so that a game ended before the main scene started still opens the log at its
// next start. (The prize draw a horse level-up's claim asks for is kept in the store by the
// level-up panel.)
class StateDDOL : public engine::Behaviour {
public:
    // Set while the request stands (plain store).
    static constexpr const char* QUEST_LOG_DUE_KEY = "QuestLogDue";

    static StateDDOL* Instance();

    bool ShowQuestsPanelOnLoad() const;
    void SetShowQuestsPanelOnLoad(bool show);

    void Awake() override;
};

}
