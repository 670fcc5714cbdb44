#pragma once

namespace engine {
class GameObject;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The player level-up panel as the quest log hands over to it (found by type when the log is
// created). The shop's PlayerLevelUpPanel implements it.
class PlayerLevelUpSequence {
public:
    virtual ~PlayerLevelUpSequence() = default;
    // Starts the celebration when a level-up was recorded since the last check; true then, once.
    // The panel's window opens from the window that hands over to it (the quest log's anchor).
    virtual bool CheckIfLeveledUp(const engine::GameObject* from) = 0;
};

}
