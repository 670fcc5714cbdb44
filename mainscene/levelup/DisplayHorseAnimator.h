#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

#include <string_view>

namespace engine::anim {
class Animator;
}

namespace QuillmoorGames::Stallwend::MainScene {

// Makes a horse on show (in a stable, on a shop card or an offer, a story horse) perform a
// random trick after each random wait: a bow, a kick, rearing, two idle variants and, where
// the caller allows it, a six-second flight. Enabling it starts the waits (the first one
// shorter); disabling it stops them.
class DisplayHorseAnimator : public engine::Behaviour {
public:
    static constexpr float FIRST_MIN_WAIT_TIME = 2.0f;
    static constexpr float FIRST_MAX_WAIT_TIME = 5.0f;
    static constexpr double FLYING_TIME = 6.0;
    static constexpr float VELZ_DAMP_TIME = 0.4f;
    static constexpr float FLYING_VELZ = 4.0f;

    engine::Ref<engine::anim::Animator> anim;
    bool useFlyAnimation = false;
    float minWaitTime = 5;
    float maxWaitTime = 12;
    float desiredVelz = 0;

    void SetHorseToAnimate(engine::anim::Animator* horseAnim, float minWait, float maxWait, bool useFly);
    void UpdateAnimatorFloat(std::string_view name, float desiredValue);
    void Fly();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine PlayAnimationAfterRandomWait(float minWait, float maxWait);
    engine::Routine FinishFly();
};

}
