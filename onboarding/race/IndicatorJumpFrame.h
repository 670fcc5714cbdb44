#pragma once

#include "onboarding/steps/StepFrame.h"

#include "engine/core/Routine.h"

#include <string>

namespace engine::ui {
class UIFollowTarget;
}
namespace QuillmoorGames::Stallwend {
class FollowTargetGenerator;
}
namespace RacingScripts {
class RaceManager;
class RaceMovement;
}

// The race's jump lesson. Until the first obstacle that can be cleared the horse cannot jump;
// at that first good window the game eases to a stop, the message and an arrow over the jump
// indicator appear, and the player's tap lets time run again. The game's time scale is global:
// the step's end, and its object going any way (a scene change, a reset), set it back to 1.
class IndicatorJumpFrame : public StepFrame {
public:
    engine::Ref<RacingScripts::RaceManager> raceManager;
    // Real seconds over which the time scale is eased, each way.
    float timeScaleLerpTime = 0.5f;
    engine::Ref<QuillmoorGames::Stallwend::FollowTargetGenerator> followTargetGenerator;
    engine::Ref<engine::GameObject> indicator;
    std::string arrowPrefab;
    engine::Ref<engine::ui::UIFollowTarget> newArrow;
    engine::Ref<PointingArrow> newPointingArrow;

    void StartFrame() override;
    void EndFrame() override;
    void OnDestroy() override;

    // Whether the first good window has come (the zone handler has acted).
    bool windowReached() const { return windowReached_; }

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
private:
    void OnZoneEntered(bool clearable);
    void EaseTimeScaleTo(float scale);
    engine::Routine EaseTimeScale(double from, double to);
    void SetUpIndicatorArrow();
    void SetCanJump(bool canJump);
    RacingScripts::RaceMovement* PlayerMovement() const;
    void RestoreTimeScale();

    bool windowReached_ = false;
    bool easedTime_ = false;
    engine::RoutineHandle easing_;
};
