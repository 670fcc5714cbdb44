#pragma once

#include "engine/core/Behaviour.h"

namespace engine::audio {
class AudioSource;
}

namespace QuillmoorGames::Stallwend {

// Makes the 3D audio source on its object follow the sound effects mute.
class AudioSourceMuter : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

private:
    bool muted = false;
    engine::Ref<engine::audio::AudioSource> audioSource;
};

}
