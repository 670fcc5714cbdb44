/*
 * Lets the computer ride a horse. The chance of a clear jump is worked out in Initialize and again
 * whenever the manager reports a finished race. A new obstacle is rolled against that chance, and
 * a failed roll sets an error time on the collision detector, whose clearable zones trigger the
 * jump.
 */
#include "racing/agents/RaceHorseAgent.h"

#include "racing/agents/JumpStatMonitor.h"
#include "racing/course/DifficultyZoneMonitor.h"
#include "racing/horse/RaceHorseController.h"
#include "racing/horse/RaceMovement.h"
#include "racing/judge/ObstacleCollisionDetector.h"
#include "racing/manager/RaceManager.h"

#include "core/hub/OversightModel.h"

#include "engine/core/Random.h"

#include <cmath>

namespace RacingScripts {

void RaceHorseAgent::Awake() {
    raceMovement = GetComponent<RaceMovement>();
    controller = GetComponent<RaceHorseController>();
    if (controller) {
        controller->canRace = true;
        controller->isAI = true;
    }
    jumpStatMonitor = FindObjectOfType<JumpStatMonitor>();
}

void RaceHorseAgent::Start() {
    obstacleCollisionDetector = GetComponent<ObstacleCollisionDetector>();
    if (!obstacleCollisionDetector) return;
    Listen(obstacleCollisionDetector->NewObstacleAquired, [this] { CalculateJumpClearOdds(); });
    Listen(obstacleCollisionDetector->ZoneEntered, [this](bool clearable) { CheckIfCanPerformJump(clearable); });
}

void RaceHorseAgent::Initialize(QuillmoorGames::Stallwend::OversightModel& hub, RaceManager& manager) {
    Listen(manager.RaceFinished, [this] { CalculateAISkill(); });
    oversightModel = &hub;
    CalculateAISkill();
}

void RaceHorseAgent::CalculateAISkill() {
    DifficultyZoneMonitor* zones = DifficultyZoneMonitor::Instance();
    // In zone 0, or without a zone monitor, the player's record is not used and the chance is 0.
    if (!zones || zones->currentZoneIndex == 0) {
        percChanceToClearJump = 0;
        return;
    }
    const float average = jumpStatMonitor ? jumpStatMonitor->AvgObstacleClearPercent() : 0.0f;
    // The deviation may be negative, as its default is; the absolute value keeps the lower bound
    // first.
    const float spread = std::fabs(clearanceDeviation);
    // An average of 0.6 and a draw of 0.05 give 65; the result may pass 100 or fall below 0.
    percChanceToClearJump = (engine::Random::Current().Range(-spread, spread) + average) * 100.0f;
}

void RaceHorseAgent::CalculateJumpClearOdds() {
    const int roll = engine::Random::Current().Range(0, 100);
    // With a chance of 65, a roll of 80 sets an error time and a roll of 65 does not.
    if (percChanceToClearJump < static_cast<float>(roll) && obstacleCollisionDetector)
        obstacleCollisionDetector->errorTime = engine::Random::Current().Range(MIN_ERROR_TIME, MAX_ERROR_TIME);
}

void RaceHorseAgent::CheckIfCanPerformJump(bool clearable) {
    if (clearable && raceMovement) raceMovement->PerformJump();
}

}
