#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

// The quest log as the main view shell opens and closes it over the map view (found by type
// when the shell is created). The quests' QuestsUI implements it.
class QuestLogPanel {
public:
    virtual ~QuestLogPanel() = default;
    // Opens the log on its daily-quests tab, moving it in after 0.25 s.
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}
