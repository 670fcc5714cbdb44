#pragma once

#include "core/sound/SoundManager.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::anim {
class Animator;
}
namespace engine::audio {
class AudioSource;
}
namespace QuillmoorGames::Stallwend {
class Splasher;
}

namespace QuillmoorGames::Stallwend::RaceScene {

// A race horse's hoof, jump and celebration sounds, read from its animator on every copy of
// every horse, so other players' horses sound alike.
class RaceHorseSounds : public engine::Behaviour {
public:
    enum class MovementState { STOPPED = 0, TROTTING = 1, JUMPING = 2, GALLOPING = 3, WATER = 4 };
    static constexpr const char* CELEBRATE_STATE = "CELEBRATE";

    Clip trotting, gallop, jump, rear, inWaterClip;
    engine::Ref<engine::anim::Animator> anim;
    engine::Ref<engine::audio::AudioSource> audioSource;
    engine::Ref<Splasher> splasher;
    MovementState currentState = MovementState::STOPPED;
    bool celebrating = false;
    int animState = 0;
    bool previousInWater = false;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Update() override;

private:
    void LoopGait();
};

}
