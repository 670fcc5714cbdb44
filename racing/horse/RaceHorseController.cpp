/*
 * Runs one race horse: on its owner's client the movement, obstacle judging, animation state and
 * scripted trots, on other clients little more than the race eligibility received by remote call.
 * Awake() settles ownership and gathers components, Start() wires the events, and Initialize()
 * supplies lane and course. The course hands over obstacles one at a time; take-off stores a
 * clearance verdict for the jump handlers, passing an obstacle without jumping counts as a hit,
 * and landing moves on to the next one. UpdateStatus() and the sequences share animState, which
 * UpdateAnimator() passes on.
 */
#include "racing/horse/RaceHorseController.h"

#include "racing/course/DifficultyZoneMonitor.h"
#include "racing/course/RaceCourseGenerator.h"
#include "racing/horse/EnergyDepletionController.h"
#include "racing/horse/RaceMovement.h"
#include "racing/judge/ObstacleCollisionDetector.h"
#include "racing/judge/ObstacleJumpIndicator.h"
#include "racing/course/Obstacle.h"
#include "racing/manager/RaceCalls.h"
#include "racing/states/RaceQualifier.h"

#include "core/hub/OversightModel.h"
#include "core/tables/DifficultyCurves.h"
#include "mainscene/feeding/FeedUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Time.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"

#include <algorithm>

namespace RacingScripts {

using QuillmoorGames::Stallwend::DifficultyCurves;
using QuillmoorGames::Stallwend::OversightModel;
using QuillmoorGames::Stallwend::MainScene::FeedUI;

void RaceHorseController::Awake() {
    // Registered before the ownership check, because copies on other clients must also receive
    // this call.
    RegisterMethod(SET_RACE_ELIGIBILITY_RPC, &RaceHorseController::SetRaceEligibilityRPC);
    owned = IsOwned();
    raceMovement = GetComponent<RaceMovement>();
    obstacleCollisionDetector = GetComponent<ObstacleCollisionDetector>();
    anim = GetComponent<engine::anim::Animator>();
    energyDepletionController = GetComponent<EnergyDepletionController>();
    if (!owned) return;
    // Qualifier() goes through oversightModel, so this lookup has to precede the eligibility reads
    // below.
    oversightModel = FindObjectOfType<OversightModel>();
    canFreeRun = Qualifier() && Qualifier()->isEligibleToFreeRun;
    canRace = true;
    isAboutToRun = true;
    UpdateAnimator();
    if (RaceQualifier* qualifier = Qualifier())
        Listen(qualifier->RaceEligibiltyChanged, [this](bool eligible) { SetRaceEligibilityGlobally(eligible); });
    if (DifficultyZoneMonitor* zones = DifficultyZoneMonitor::Instance())
        Listen(zones->ZoneChanged, [this] { SetSpeedToZoneSpeed(); });
    animState = AnimState::IDLE;
}

void RaceHorseController::Start() {
    if (!owned) return;
    if (!isAI) {
        // Replaces the true set in Awake() with the qualifier's answer, and no qualifier means not
        // eligible. Computer-driven horses skip this and stay eligible.
        canRace = Qualifier() && Qualifier()->isEligibleToRace;
        if (energyDepletionController && oversightModel) {
            energyDepletionController->Initialize(*oversightModel);
            // Only a free run costs energy per hit, so freeRunning must be set before Start()
            // runs.
            if (freeRunning) Listen(ObstacleHit, [this] { energyDepletionController->DepeleteOnObstacleHit(); });
        }
        if (oversightModel) Listen(oversightModel->EnergyBank().EnergyExpired, [this] { OnEnergyExpired(); });
    }
    // The marker waits far below the course until GetUpcomingObstacle() sets it up for an
    // obstacle.
    if (engine::GameObject* marker = Instantiate(indicatorPrefab, engine::Vector3(0, -100, 0), engine::Quaternion::identity))
        obstacleJumpIndicator = engine::Ref<ObstacleJumpIndicator>(marker->GetComponent<ObstacleJumpIndicator>());
    // Sent once the horse exists on every client, so the call finds its view there.
    SetRaceEligibilityGlobally(canRace);
    if (raceMovement) {
        // Order matters in these listeners. The clearance verdict must be stored before the
        // late-jump check reads it, and on landing the early-jump check must act on the current
        // obstacle before TryGetNextObstacle() replaces it and sets canCollide again.
        Listen(raceMovement->OnJump, [this] { UpdateJumpClearanceStatus(); });
        Listen(raceMovement->OnJump, [this] { HandleLateJumpCollision(); });
        Listen(raceMovement->JumpFinished, [this] { HandleEarlyJumpCollision(); });
        Listen(raceMovement->JumpFinished, [this] { UpdateAnimator(); });
        Listen(raceMovement->JumpFinished, [this] { TryGetNextObstacle(); });
        Listen(raceMovement->JumpFinished, [this] { UpdateStatus(); });
    }
    if (obstacleCollisionDetector) Listen(obstacleCollisionDetector->ObstaclePassed, [this] { HandleNoJumpCollision(); });
    SetSpeedToZoneSpeed();
}

void RaceHorseController::Update() {
    if (!owned || !raceMovement) return;
    if (raceMovement->canMove) {
        raceMovement->Move();
        // On the ground a passed obstacle is replaced at once. In the air the swap waits for
        // JumpFinished, so that the landing is still judged against the obstacle that was jumped.
        if (obstacleCollisionDetector && obstacleCollisionDetector->obstaclePassed && !raceMovement->isJumping)
            GetUpcomingObstacle();
    }
    UpdateStatus();
}

// A horse with no network view, or with view ID 0, counts as local, so it also runs without
// networking.
bool RaceHorseController::IsOwned() const {
    const engine::net::NetworkView* view = View();
    return !view || view->viewID() == 0 || view->isMine();
}

engine::net::NetworkView* RaceHorseController::View() const { return GetComponent<engine::net::NetworkView>(); }

RaceQualifier* RaceHorseController::Qualifier() const {
    return oversightModel ? oversightModel->Model<RaceQualifier>() : nullptr;
}

// Asks the qualifier afresh, and falls back on the value cached in Awake() when there is none.
bool RaceHorseController::CanFreeRun() const { return Qualifier() ? Qualifier()->isEligibleToFreeRun : canFreeRun; }

void RaceHorseController::SetRaceCourseGenerator(RaceCourseGenerator* course) {
    raceCourseGenerator = course;
    // Passing null clears the course but leaves the subscription alone, and passing the same
    // course again does not subscribe twice, which would take two obstacles per event.
    if (!course || course == subscribedCourse) return;
    subscribedCourse = course;
    obstaclesGenerated = course->ObstaclesGenerated.Subscribe([this] { TakeFirstObstacle(); });
}

void RaceHorseController::Initialize(engine::Vector3 spawnPosition, int, RaceCourseGenerator& course) {
    // The lobby's food goes to this horse, as the selected stable slot whose energy it races on.
    feedUI = engine::Ref<FeedUI>(FindObjectOfType<FeedUI>());
    if (FeedUI* feeder = feedUI.Get(); feeder && oversightModel) feeder->SetHorseToFeed(gameObject(), oversightModel->SelectedHorse());
    ResetPosition(spawnPosition);
    engine::net::Client& client = runtime().Single<engine::net::Client>();
    if (client.LocalPlayer()) {
        // A missing "spawnIndex" falls back to the current lane, and a refused one leaves it
        // unchanged. The lane is settled before the course is attached, since obstacles are taken
        // from that lane's queue.
        const int lane = client.LocalPlayer()->GetOr<std::int32_t>("spawnIndex", laneNumber);
        if (RaceCalls::ValidLane(lane, RaceCourseGenerator::NUM_RACE_LANES, "the local player's \"spawnIndex\""))
            laneNumber = lane;
    }
    SetRaceCourseGenerator(&course);
}

void RaceHorseController::ResetPosition(engine::Vector3 position) {
    transform().SetPositionAndRotation(position, engine::Quaternion::identity);
    hasCrossedFinishLine = false;
}

void RaceHorseController::ToggleMovement(bool canMove) {
    if (owned && raceMovement) raceMovement->canMove = canMove;
}

void RaceHorseController::SetSpeedToZoneSpeed() {
    if (!raceMovement) return;
    DifficultyZoneMonitor* zones = DifficultyZoneMonitor::Instance();
    // Without a zone monitor the horse runs at zone 0's speed; the clamp keeps an index past the
    // last zone inside the range.
    const int zone = std::clamp(zones ? zones->currentZoneIndex : 0, 0, DifficultyZoneMonitor::MAX_ZONES - 1);
    raceMovement->SetSpeed(DifficultyCurves::horseSpeeds[static_cast<std::size_t>(zone)]);
}

// With a live view the value goes to all clients through the buffered call; otherwise the handler
// is called directly, so the result is the same offline.
void RaceHorseController::SetRaceEligibilityGlobally(bool eligible) {
    if (engine::net::NetworkView* view = View(); view && view->viewID() != 0)
        view->RPC(SET_RACE_ELIGIBILITY_RPC, engine::net::RpcTarget::AllBuffered, eligible);
    else
        SetRaceEligibilityRPC(eligible);
}

void RaceHorseController::SetRaceEligibilityRPC(bool eligible) {
    // Where there is a view, only its owner's call is accepted. A computer-driven horse ignores
    // the value and keeps the eligibility it has.
    if (const engine::net::NetworkView* view = View(); view && !RaceCalls::FromOwner(*view, SET_RACE_ELIGIBILITY_RPC)) return;
    if (!isAI) canRace = eligible;
}

void RaceHorseController::UpdateStatus() {
    if (!raceMovement) return;
    // Jumping overrides everything. On the ground TROTTING sticks until a sequence changes it,
    // boosting comes before galloping, and a horse that neither moves nor boosts keeps its state,
    // such as IDLE or CELEBRATING.
    if (raceMovement->isJumping) {
        animState = AnimState::JUMPING;
    } else if (raceMovement->canMove && animState != AnimState::TROTTING && !raceMovement->boosting) {
        animState = AnimState::GALLOPING;
    } else if (raceMovement->boosting && animState != AnimState::BOOSTING && animState != AnimState::TROTTING) {
        animState = AnimState::BOOSTING;
    }
    UpdateAnimator();
}

void RaceHorseController::UpdateAnimator() {
    if (!anim) return;
    anim->SetBool("isAboutToRun", isAboutToRun);
    anim->SetBool("performingSequence", performingSequence);
    if (raceMovement) {
        // Both clips are scaled to the movement: a jump clip of 1 s over a jumpTime of 0.5 s plays
        // at 2, so it ends as the horse lands.
        anim->SetFloat("gallopSpeedMultiplier", raceMovement->currentSpeed / gallopAnimationSyncSpeed);
        anim->SetFloat("jumpSpeedMultiplier", jumpAnimationLength / raceMovement->jumpTime);
    }
    anim->SetInteger("movementStatus", static_cast<int>(animState));
    anim->SetBool("freerunning", freeRunning);
}

void RaceHorseController::OnEnergyExpired() {
    if (isAI || !freeRunning || !owned) return;
    PerformFailSequence();
}

// The handle is kept so that PerformCelebrationJump() can stop the sequence halfway.
void RaceHorseController::PerformFailSequence() { failSequence = StartCoroutine(FailSequence()); }

// Moves the transform directly, because the callers have switched canMove off and Move() no longer
// runs. It ends once the elapsed time is within the due tolerance of the requested seconds.
engine::Routine RaceHorseController::TrotFor(double seconds) {
    double elapsed = 0;
    while (elapsed + engine::Time::DueTolerance(seconds) < seconds) {
        co_await engine::NextFrame{};
        const double dt = engine::Time::Current().deltaTime();
        elapsed += dt;
        // UpdateStatus() sets JUMPING while a jump is still in progress, so a horse caught in
        // mid-air is put back to trotting here.
        if (animState == AnimState::JUMPING) animState = AnimState::TROTTING;
        transform().SetPosition(transform().position() + transform().forward() * static_cast<float>(SEQUENCE_TROT_SPEED * dt));
    }
}

engine::Routine RaceHorseController::FailSequence() {
    performingSequence = true;
    // Hits cost no energy during the sequence. canMove stays off when it ends, so the horse stands
    // idle until something such as ToggleMovement() turns it on.
    if (energyDepletionController) energyDepletionController->canDepleteOnHit = false;
    if (raceMovement) raceMovement->canMove = false;
    animState = AnimState::TROTTING;
    co_await TrotFor(FAIL_SEQUENCE_TIME);
    animState = AnimState::IDLE;
    if (energyDepletionController) energyDepletionController->canDepleteOnHit = true;
    performingSequence = false;
}

void RaceHorseController::PerformVictorySequence(bool isWinner) { StartCoroutine(VictorySequence(isWinner)); }

engine::Routine RaceHorseController::VictorySequence(bool isWinner) {
    performingSequence = true;
    if (raceMovement) raceMovement->canMove = false;
    animState = AnimState::TROTTING;
    co_await TrotFor(VICTORY_SEQUENCE_TIME);
    PerformCelebration(isWinner);
    performingSequence = false;
}

void RaceHorseController::PerformCelebrationJump() {
    // A stopped coroutine never reaches its closing lines, so the flags they would have restored
    // are restored here.
    if (failSequence) {
        StopCoroutine(failSequence);
        failSequence = {};
        performingSequence = false;
        if (energyDepletionController) energyDepletionController->canDepleteOnHit = true;
    }
    animState = AnimState::CELEBRATING;
}

void RaceHorseController::PerformCelebration(bool isWinner) {
    if (isWinner) PerformCelebrationJump();
    else animState = AnimState::IDLE;
}

void RaceHorseController::TakeFirstObstacle() {
    // An obstacle already held from this course and not yet passed is kept, since taking another
    // would skip it. One held from course 1 is replaced once courseGeneration is 2.
    if (obstacleCollisionDetector && obstacleCollisionDetector->upcomingObstacle && !obstacleCollisionDetector->obstaclePassed &&
        raceCourseGenerator && obstacleCourse == raceCourseGenerator->courseGeneration)
        return;
    GetUpcomingObstacle();
}

void RaceHorseController::GetUpcomingObstacle() {
    if (!raceCourseGenerator || !obstacleCollisionDetector) return;
    Obstacle* next = raceCourseGenerator->GetNextObstacleInLane(obstacleCollisionDetector->UpcomingObstacle(), laneNumber);
    obstacleCollisionDetector->SetUpcomingObstacle(next);
    // Stamped only when an obstacle was found, so an empty queue never marks this course as
    // served.
    if (next) obstacleCourse = raceCourseGenerator->courseGeneration;
    if (ObstacleJumpIndicator* marker = obstacleJumpIndicator.Get(); !isAI && next && marker && raceMovement)
        marker->SetUpIndicator(*obstacleCollisionDetector, *raceMovement);
}

void RaceHorseController::TryGetNextObstacle() {
    // Landing short of the obstacle keeps it as the upcoming one and leaves canCollide as it was.
    if (!obstacleCollisionDetector || !obstacleCollisionDetector->obstaclePassed) return;
    GetUpcomingObstacle();
    canCollide = true;
}

void RaceHorseController::UpdateJumpClearanceStatus() {
    if (!obstacleCollisionDetector || !obstacleCollisionDetector->upcomingObstacle) return;
    clearanceStatusAtTimeOfJump = obstacleCollisionDetector->GetInClearZone();
    // A well-timed jump is reported at take-off, not on landing, and only while the horse can be
    // slowed down.
    if (clearanceStatusAtTimeOfJump == ClearanceStatus::Good && raceMovement && raceMovement->canSlowDown)
        ObstacleAttempted.Raise(true);
}

// A late take-off hits at once, on the jump event itself. Clearing canCollide stops the landing
// check from counting the same obstacle again.
void RaceHorseController::HandleLateJumpCollision() {
    if (!canCollide || clearanceStatusAtTimeOfJump != ClearanceStatus::TooLate) return;
    HandleCollision();
    if (raceMovement) raceMovement->SlowDown();
    ObstacleHit.Raise();
    canCollide = false;
}

// A jump begun too early is punished only on landing, when the horse comes down.
void RaceHorseController::HandleEarlyJumpCollision() {
    if (!canCollide || clearanceStatusAtTimeOfJump != ClearanceStatus::TooEarly) return;
    HandleCollision();
    if (raceMovement) raceMovement->SlowDown();
    ObstacleHit.Raise();
    canCollide = false;
}

void RaceHorseController::HandleNoJumpCollision() {
    // An obstacle passed in mid-air is left to the two jump handlers, so it is not counted here as
    // well.
    if (raceMovement && raceMovement->isJumping) return;
    HandleCollision();
    ObstacleHit.Raise();
    if (raceMovement) raceMovement->SlowDown();
}

// The obstacle breaks on every hit, but a failed attempt is reported only while canSlowDown is
// set. The handlers call this before SlowDown(), so the flag is read as it stood at impact.
void RaceHorseController::HandleCollision() {
    if (obstacleCollisionDetector && obstacleCollisionDetector->upcomingObstacle)
        obstacleCollisionDetector->upcomingObstacle->DestroyObstacle();
    if (raceMovement && raceMovement->canSlowDown) ObstacleAttempted.Raise(false);
}

void RaceHorseController::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("indicatorPrefab", indicatorPrefab);
}

}
