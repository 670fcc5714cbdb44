#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine::anim {
class Animator;
}

namespace QuillmoorGames::Stallwend::MainScene {

class HorseMovement;

// Plays the standing tricks of a main-scene horse: rear, kick, bow, lying down and standing
// up. A trick starts only while the horse stands idle on the ground and holds the movement
// in STATIONARY_ANIM until its animation state is left (StationaryHorseBehaviour), so taps
// on the ground do not cut it short. A lie-down asked for while the horse is still getting up
// is kept and carried out once it stands, so no tap of the lie-down switch is lost.
class HorseStationaryAnimator : public engine::Behaviour {
public:
    static constexpr const char* REAR = "rear";
    static constexpr const char* KICK = "kick";
    static constexpr const char* BOW = "bow";
    static constexpr const char* LYING_DOWN = "lying_down";
    // The animator's states from lying down to standing up again.
    static constexpr const char* LIE_DOWN_STATES[] = {"LieDown", "LyingDown", "StandUp"};

    engine::Ref<engine::anim::Animator> anim;
    engine::Ref<HorseMovement> horseMovement;
    bool lyingDown = false;
    // Raised when LiesOrWillLie changes.
    engine::Event<> LyingDownChanged;

    // Lying, or getting up to lie down again: what the lie-down switch would undo.
    bool LiesOrWillLie() const { return lyingDown || lieDownWhenUp; }
    void Rear() { Trick(REAR); }
    // The standing trick whose trigger is "kick".
    void Nuzzle() { Trick(KICK); }
    void Bow() { Trick(BOW); }
    void LieDownSwitch();
    void StandUp();
    void LieDown();
    // The trick's animation state was left.
    void NotifyAnimationOver();

    void Start() override;

private:
    void Trick(const char* trigger);
    bool CanDoTrick() const;
    void SetLying(bool lying, bool afterStandingUp);
    static bool InLieDown(const engine::anim::Animator& animator);

    bool standingUp = false;
    bool lieDownWhenUp = false;
};

}
