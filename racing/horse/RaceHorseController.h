#pragma once

#include "racing/horse/AnimState.h"
#include "racing/judge/ClearanceStatus.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine::anim {
class Animator;
}
namespace engine::net {
class NetworkView;
}
namespace QuillmoorGames::Stallwend {
class OversightModel;
}
namespace QuillmoorGames::Stallwend::MainScene {
class FeedUI;
}
class RaceQualifier;

namespace RacingScripts {

class EnergyDepletionController;
class ObstacleCollisionDetector;
class ObstacleJumpIndicator;
class RaceCourseGenerator;
class RaceMovement;

// Every race horse's controller: it wires the horse to the course, the jump judge, the energy
// and the animator, resolves jumps into clears and hits, and plays the end-of-run sequences.
// Only the client that owns the horse drives it; other clients' copies follow the sync.
class RaceHorseController : public engine::Behaviour {
public:
    static constexpr const char* SET_RACE_ELIGIBILITY_RPC = "SetRaceEligibilityRPC";
    static constexpr const char* INDICATOR_TEMPLATE = "ObstacleJumpIndicator";
    static constexpr float SEQUENCE_TROT_SPEED = 2.0f;
    static constexpr double FAIL_SEQUENCE_TIME = 2.0;
    static constexpr double VICTORY_SEQUENCE_TIME = 3.0;

    engine::Ref<EnergyDepletionController> energyDepletionController;
    engine::Ref<RaceMovement> raceMovement;
    engine::Ref<ObstacleCollisionDetector> obstacleCollisionDetector;
    engine::Ref<engine::anim::Animator> anim;
    engine::Ref<QuillmoorGames::Stallwend::OversightModel> oversightModel;
    engine::Ref<RaceCourseGenerator> raceCourseGenerator;
    // The race scene's feeding panel, feeding this horse: the local player's horse only.
    engine::Ref<QuillmoorGames::Stallwend::MainScene::FeedUI> feedUI;
    AnimState animState = AnimState::IDLE;
    bool freeRunning = false;
    bool canRace = false;
    bool canFreeRun = false;
    bool isAI = false;
    int laneNumber = 0;
    float gallopAnimationSyncSpeed = 5.0f;
    float jumpAnimationLength = 1.0f;
    std::string indicatorPrefab = INDICATOR_TEMPLATE;
    engine::Ref<ObstacleJumpIndicator> obstacleJumpIndicator;
    bool hasCrossedFinishLine = false;
    ClearanceStatus clearanceStatusAtTimeOfJump = ClearanceStatus::Neutral;
    bool canCollide = true;
    engine::Event<> ObstacleHit;
    engine::Event<bool> ObstacleAttempted;
    int placement = 0;
    bool performingSequence = false;
    bool isAboutToRun = false;

    // Gives the horse its course and takes its lane's first obstacle when the course's obstacles
    // are in place (once per course, however often it is given).
    void SetRaceCourseGenerator(RaceCourseGenerator* course);
    bool CanFreeRun() const;
    // The local player's horse: feeding, its start and lane ("spawnIndex"), and the course.
    void Initialize(engine::Vector3 spawnPosition, int lane, RaceCourseGenerator& course);
    void ResetPosition(engine::Vector3 position);
    void ToggleMovement(bool canMove);
    void SetSpeedToZoneSpeed();
    void SetRaceEligibilityGlobally(bool eligible);
    void SetRaceEligibilityRPC(bool eligible);
    void UpdateStatus();
    void UpdateAnimator();
    void OnEnergyExpired();
    void PerformFailSequence();
    void PerformVictorySequence(bool isWinner);
    void PerformCelebrationJump();
    void PerformCelebration(bool isWinner);

    void GetUpcomingObstacle();
    void TryGetNextObstacle();
    void UpdateJumpClearanceStatus();
    void HandleLateJumpCollision();
    void HandleEarlyJumpCollision();
    void HandleNoJumpCollision();
    void HandleCollision();

    // Whether this client drives the horse (its owner).
    bool IsOwned() const;
    engine::net::NetworkView* View() const;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    RaceQualifier* Qualifier() const;
    engine::Routine FailSequence();
    engine::Routine VictorySequence(bool isWinner);
    engine::Routine TrotFor(double seconds);
    // Takes the first obstacle of a course that has just laid its obstacles, unless the horse
    // already judges one of them that it has not passed.
    void TakeFirstObstacle();

    engine::RoutineHandle failSequence;
    engine::Ref<RaceCourseGenerator> subscribedCourse;
    engine::Subscription obstaclesGenerated;
    int obstacleCourse = -1;  // the course generation the judged obstacle came from
    bool owned = false;
};

}
