#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

// The player level-up panel as the quest log hands over to it (found by type when the log is
// created). The shop's PlayerLevelUpPanel implements it.
class PlayerLevelUpSequence {
public:
    virtual ~PlayerLevelUpSequence() = default;
    // Starts the celebration when a level-up was recorded since the last check; true then, once.
    virtual bool CheckIfLeveledUp() = 0;
};

}
