#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend {

// The two mute switches, bound to buttons by name ("SwitchSfxMuted", "SwitchMusicMuted").
class AudioUI : public engine::Behaviour {
public:
    AudioUI();
    void SwitchSfxMuted();
    void SwitchMusicMuted();
};

}
