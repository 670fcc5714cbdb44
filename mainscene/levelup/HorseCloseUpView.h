#pragma once

namespace QuillmoorGames::Stallwend::MainScene {

// The main view shell's close-up: the map camera glides to the player's horse and the
// follow view opens on it. The level-up panel asks for it on the object tagged "Scripts".
class HorseCloseUpView {
public:
    virtual ~HorseCloseUpView() = default;
    virtual void ShowHorseCloseUpView() = 0;
};

}
