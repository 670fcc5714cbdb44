#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace QuillmoorGames::Stallwend {
class OversightModel;
}

namespace RacingScripts {

class JumpStatMonitor;
class ObstacleCollisionDetector;
class RaceHorseController;
class RaceManager;
class RaceMovement;

// What makes a race horse computer-driven: it jumps whenever its judge reports the good window,
// and per obstacle may give the judge an error time that makes the jump fail, as often as the
// player's own record says (within ten percentage points either way).
class RaceHorseAgent : public engine::Behaviour {
public:
    static constexpr float MIN_ERROR_TIME = 0.25f;
    static constexpr float MAX_ERROR_TIME = 0.5f;

    float percChanceToClearJump = 0;
    engine::Ref<ObstacleCollisionDetector> obstacleCollisionDetector;
    engine::Ref<RaceMovement> raceMovement;
    engine::Ref<QuillmoorGames::Stallwend::OversightModel> oversightModel;
    engine::Ref<RaceHorseController> controller;
    engine::Ref<JumpStatMonitor> jumpStatMonitor;
    float clearanceDeviation = -0.1f;

    void Initialize(QuillmoorGames::Stallwend::OversightModel& hub, RaceManager& manager);
    void CalculateAISkill();
    void CalculateJumpClearOdds();
    void CheckIfCanPerformJump(bool clearable);

    void Awake() override;
    void Start() override;
};

}
