/*
 * Runs a race from the moment the horses may move until the change to state 4. StateUpdate drives
 * it each frame: a finish goes from MonitorHorsePosition through OnRaceFinished to
 * OnRaceFinishedRPC on every client, and on the master to PlaceFinisher, which announces a
 * scoreboard row to all and a placing to the finisher. These steps share the counters and actor
 * sets in raceManager, so StartState resets its part of them before play. Where the state has no
 * view, or a view with id 0, the handlers are called directly, which lets offline races take the
 * same path. A free run has no finish line and can end through a lapsed continue offer.
 */
#include "racing/states/StateRaceActive.h"

#include "racing/course/DifficultyZoneMonitor.h"
#include "racing/course/RaceCourseGenerator.h"
#include "racing/flow/RaceCameraControl.h"
#include "racing/flow/RaceHud.h"
#include "racing/flow/RacePowerups.h"
#include "racing/flow/RaceRewardSequence.h"
#include "racing/flow/RaceScoreboard.h"
#include "racing/horse/RaceHorseController.h"
#include "racing/horse/XpOnDistanceGainer.h"
#include "racing/manager/RaceCalls.h"
#include "racing/manager/RaceFinishSuperblock.h"
#include "racing/manager/RaceManager.h"

#include "core/hub/OversightModel.h"
#include "core/sound/SoundManager.h"
#include "core/tables/DifficultyCurves.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"

#include <algorithm>

namespace RacingScripts {

using QuillmoorGames::Stallwend::DifficultyCurves;

namespace {
engine::net::Client& ClientOf(const engine::Component& c) { return c.runtime().Single<engine::net::Client>(); }
// Searched for again at each use and possibly null, so callers test the result.
RaceScoreboard* Scoreboard() { return engine::Object::FindObjectOfType<RaceScoreboard>(); }
}

// Binds each call name that this class passes to view->RPC to its handler. A new remote call needs
// a line here as well as its constant in the header.
void StateRaceActive::Awake() {
    RegisterMethod(RACE_FINISHED_RPC, &StateRaceActive::OnRaceFinishedRPC);
    RegisterMethod(ADD_TO_SCOREBOARD_RPC, &StateRaceActive::SendPlayerToAddToScoreboardRPC);
    RegisterMethod(RACE_RESULT_RPC, &StateRaceActive::SendPlayerRaceResult);
    RegisterMethod(LEADING_RACER_RPC, &StateRaceActive::SetLeadingRacerRPC);
}

void StateRaceActive::StartState(int previousState) {
    RaceState::StartState(previousState);
    if (auto* sound = QuillmoorGames::Stallwend::SoundManager::Instance()) sound->PlayRaceActionMusic();
    if (!postGameRewardAllocator) postGameRewardAllocator = FindObjectOfType<RaceRewardSequence>();
    cContinuations = 0;
    // These flags gate steps that happen once a race, so one left over from the last race would
    // block its step: with hasFinishedRace still true, StateUpdate would not call
    // MonitorHorsePosition at all.
    hasFinishedRace = foundWinningRacer = hasStartedGoToStateCountdown = isWinningRacer = false;
    canChangeHorsePerspective = true;
    continueOffered = continueCountdownActive = false;
    if (RaceHorseController* horse = raceManager->LocalRacehorse()) {
        horseStartPosZ = horse->transform().position().z;
        horse->ToggleMovement(true);
    } else if (RaceHud* hud = Hud()) {
        hud->SetGameStateText(SPECTATING_TEXT);
    }
    if (raceManager->gameMode == GameMode::AI)
        for (const auto& ref : raceManager->horsesOnCourse)
            if (RaceHorseController* horse = ref.Get(); horse && horse->isAI) horse->ToggleMovement(true);
    raceManager->finishedPlayers = 0;
    raceManager->ResetFinishReports();
    // The board has a row for each horse that starts.
    if (RaceScoreboard* board = Scoreboard()) {
        board->Clear();
        board->SetRunners(raceManager->HorseCount());
    }
    // The finish is compared with the horse's position z, not with the distance from its start:
    // with a length of 500, a horse at z 500 is still racing and one at 500.1 has finished.
    if (raceManager->raceCourseGenerator) finishLinePos = raceManager->raceCourseGenerator->raceCourseLength;
    if (raceManager->gameMode == GameMode::FreeRun) {
        if (RaceHud* hud = Hud()) hud->ShowZoneReachedLabel(false);
        if (raceManager->oversightModel)
            energyExpired = raceManager->oversightModel->EnergyBank().EnergyExpired.Subscribe([this] { OnEnergyExpired(); });
    }
    if (XpOnDistanceGainer* gainer = raceManager->xpOnDistanceGainer.Get()) {
        gainer->canGainXp = true;
        gainer->SetPreviousPositionToCurrentPosition();
    }
    raceManager->CallRaceStarted();
}

void StateRaceActive::StateUpdate() {
    const bool network = raceManager->gameMode == GameMode::Network;
    // On a spectator hasFinishedRace is set by ManageSpectatorView when the leader crosses, so the
    // flag ends the camera following there just as it ends the finish test for a racer.
    if (!hasFinishedRace) {
        MonitorHorsePosition();
        if (IsMaster() && !foundWinningRacer && raceManager->gameMode != GameMode::FreeRun) FindAndSetLeadingRacer();
        if (network && !raceManager->LocalRacehorse()) ManageSpectatorView();
    }
    if (!active) return;
    // The flag is set before the delay starts because the condition stays true on later frames,
    // each of which would otherwise schedule another change of state. An empty course does not
    // count as finished; it is sent to state 0 below.
    if (IsMaster() && !hasStartedGoToStateCountdown && raceManager->gameMode != GameMode::FreeRun && AllHorsesFinished()) {
        hasStartedGoToStateCountdown = true;
        GoToStateWithDelay(static_cast<float>(COMPLETE_DELAY));
    }
    if (raceManager->canClearAbandonedHorses) {
        raceManager->ClearAbandonedRacers();
        if (IsMaster() && raceManager->HorseCount() == 0) {
            GoToState(3, 0);
            return;
        }
        // A racer who left before finishing takes no row.
        if (RaceScoreboard* board = Scoreboard())
            board->SetRunners(raceManager->placingsAnnounced + RunnersStillRacing());
    }
    // Comes after MonitorHorsePosition, so a player who crosses in the same frame as a
    // computer-driven horse is placed ahead of it. It stands outside the hasFinishedRace test
    // because the other horses run on after the player has finished.
    if (raceManager->gameMode == GameMode::AI) MonitorAIHorsePositions();
    if (raceManager->gameMode == GameMode::FreeRun) UpdateContinueOffer();
}

// Does nothing until ActivateContinueTimer starts the countdown. When the time is up it closes the
// offer before reporting the result, so ContinueRace can no longer buy it.
void StateRaceActive::UpdateContinueOffer() {
    if (!continueCountdownActive) return;
    continueTime -= engine::Time::Current().deltaTime();
    if (RaceHud* hud = Hud()) hud->UpdateContinueTimer(static_cast<float>(continueTime), raceManager->continueTime);
    if (!Below(continueTime, 0, raceManager->continueTime)) return;
    if (RaceHud* hud = Hud()) hud->HideContinueScreen();
    DifficultyZoneMonitor* zones = DifficultyZoneMonitor::Instance();
    continueCountdownActive = false;
    continueOffered = false;
    // In a free run the argument is the distance, cut to a whole number; MonitorHorsePosition
    // passes 1 or 0 for a win or no win instead.
    raceManager->CallRaceFinished(static_cast<int>(zones ? zones->totalDis : 0.0f));
    GoToState(3, 4);
}

// The any flag makes an empty course, or one with only dead references, give false rather than
// true.
bool StateRaceActive::AllHorsesFinished() const {
    bool any = false;
    for (const auto& ref : raceManager->horsesOnCourse) {
        RaceHorseController* horse = ref.Get();
        if (!horse) continue;
        any = true;
        // The crossing flag alone is enough only for a horse this client owns; another player's
        // horse has to wait for its owner's report.
        if (horse->hasCrossedFinishLine && horse->IsOwned()) continue;
        const engine::net::NetworkView* view = horse->View();
        // Reports are kept by actor, so without the isAI test a computer-driven horse whose view
        // belongs to a player who has reported would count as finished while still running.
        if (view && raceManager->reportedActors.contains(view->OwnerActorNumber()) && !horse->isAI) continue;
        return false;
    }
    return any;
}

// Added to placingsAnnounced this gives the number of rows: of 5 starters with 2 placed and 1
// gone, 2 + 2 = 4. Unlike AllHorsesFinished it accepts the crossing flag of any horse, owned here
// or not.
int StateRaceActive::RunnersStillRacing() const {
    int racing = 0;
    for (const auto& ref : raceManager->horsesOnCourse) {
        RaceHorseController* horse = ref.Get();
        if (!horse || horse->hasCrossedFinishLine) continue;
        const engine::net::NetworkView* view = horse->View();
        if (!horse->isAI && view && raceManager->reportedActors.contains(view->OwnerActorNumber())) continue;
        ++racing;
    }
    return racing;
}

void StateRaceActive::MonitorHorsePosition() {
    RaceHorseController* horse = raceManager->LocalRacehorse();
    if (!horse) return;
    const float z = horse->transform().position().z;
    if (raceManager->gameMode == GameMode::FreeRun) {
        DifficultyZoneMonitor* zones = DifficultyZoneMonitor::Instance();
        if (!zones) return;
        // Distance is measured from where the horse stood in StartState: started at z 10 and now
        // at z 110, it has run 100. The return below keeps a free run away from the finish test.
        zones->UpdateDistance(z - horseStartPosZ);
        if (RaceHud* hud = Hud()) hud->UpdateFreeRunDistance(zones->totalDis);
        return;
    }
    if (z <= finishLinePos) return;
    // Finished before the report goes out: offline (and on the master) the placing comes back at once.
    hasFinishedRace = true;
    horse->hasCrossedFinishLine = true;
    // Must come before the two uses of isWinningRacer below, since the flag is set in
    // OnRaceFinishedRPC when this client's own report runs here.
    OnRaceFinished();
    raceManager->CallRaceFinished(isWinningRacer ? 1 : 0);
    horse->ToggleMovement(false);
    horse->PerformVictorySequence(isWinningRacer);
}

void StateRaceActive::OnRaceFinished() {
    if (auto* view = GetComponent<engine::net::NetworkView>(); view && view->viewID() != 0)
        view->RPC(RACE_FINISHED_RPC, engine::net::RpcTarget::All);
    else
        OnRaceFinishedRPC();
}

// Runs on every client for each finisher. All of them record the report, so a client that becomes
// master later already knows who has finished, but only the master goes on to give a placing.
void StateRaceActive::OnRaceFinishedRPC() {
    engine::net::PlayerPtr sender = RaceCalls::Sender();
    // A direct call has no remote sender, so the finish is credited to the local player.
    if (!sender) sender = ClientOf(*this).LocalPlayer();
    if (!sender) return;
    const int actor = sender->ActorNumber();
    if (!active) {
        engine::Log::Warning("race: " + std::string(RACE_FINISHED_RPC) + " from player " + std::to_string(actor) +
                             " while no race runs, ignored");
        return;
    }
    if (raceManager->reportedActors.contains(actor)) {
        // A finisher without a placing reports again to a new master.
        if (IsMaster() && !raceManager->placedActors.contains(actor)) PlaceFinisher(sender);
        return;
    }
    if (!raceManager->HorseOf(actor)) {
        engine::Log::Warning("race: " + std::string(RACE_FINISHED_RPC) + " from player " + std::to_string(actor) +
                             ", who has no horse on the course, ignored");
        return;
    }
    raceManager->reportedActors.insert(actor);
    // The win is decided by whether this client had recorded a finish before this one; the placing
    // comes separately from the master. The test has to precede the line that sets
    // foundWinningRacer.
    if (!foundWinningRacer && sender->IsLocal()) isWinningRacer = true;
    foundWinningRacer = true;
    raceManager->finishedPlayers += 1;
    if (IsMaster()) PlaceFinisher(sender);
}

// Master's step for one finisher. The actor is entered in placedActors first, so a repeated report
// cannot take a second placing.
void StateRaceActive::PlaceFinisher(const engine::net::PlayerPtr& finisher) {
    raceManager->placedActors.insert(finisher->ActorNumber());
    SendPlayerToAddToScoreboard(finisher->NickName());
    // Read after the scoreboard call, because the handler of that call is what raises the counter:
    // with 2 placings announced, the call makes it 3 and this finisher is told 3. It relies on the
    // call having already run on this client.
    const int placing = raceManager->placingsAnnounced;
    auto* view = GetComponent<engine::net::NetworkView>();
    if (view && view->viewID() != 0) view->RPC(RACE_RESULT_RPC, finisher, placing);
    else SendPlayerRaceResult(placing);
}

void StateRaceActive::SendPlayerToAddToScoreboard(const std::string& nickname) {
    if (auto* view = GetComponent<engine::net::NetworkView>(); view && view->viewID() != 0)
        view->RPC(ADD_TO_SCOREBOARD_RPC, engine::net::RpcTarget::All, nickname);
    else
        SendPlayerToAddToScoreboardRPC(nickname);
}

// Each client raises its own placingsAnnounced here, so a new master carries on from the same
// number instead of starting again at 1.
void StateRaceActive::SendPlayerToAddToScoreboardRPC(const std::string& nickname) {
    if (!RaceCalls::FromMaster(ADD_TO_SCOREBOARD_RPC)) return;
    ++raceManager->placingsAnnounced;
    if (RaceScoreboard* board = Scoreboard()) board->AddPlayerToScoreboard(nickname);
}

// Reaches only the finisher. It is accepted once a race, after this client's own finish, and for a
// placing from 1 to MAX_LANES; anything else is logged and dropped before any reward or podium
// step.
void StateRaceActive::SendPlayerRaceResult(int placement) {
    if (!RaceCalls::FromMaster(RACE_RESULT_RPC)) return;
    RaceHorseController* horse = raceManager->LocalRacehorse();
    if (!horse || !hasFinishedRace || raceManager->placementReceived) {
        engine::Log::Warning("race: a placing arrived before this client finished, or a second one, ignored");
        return;
    }
    if (placement < 1 || placement > RaceManager::MAX_LANES) {
        engine::Log::Warning("race: the placing " + std::to_string(placement) + " is no placing, ignored");
        return;
    }
    raceManager->placementReceived = true;
    // The race pays from here (its reward is owed at once): what its start took stays spent.
    raceManager->raceEnergy.Keep();
    raceManager->placement = placement;
    horse->placement = placement;
    if (!postGameRewardAllocator) postGameRewardAllocator = FindObjectOfType<RaceRewardSequence>();
    if (postGameRewardAllocator) postGameRewardAllocator->StartPostRaceRewardSequence(placement, REWARD_DELAY);
    // The placing must already be stored in the horse, as PodiumAfter reads it from there after
    // the wait. The camera moves to the podium for every placing, while only the first three
    // horses are put on it.
    if (placement <= PODIUM_PLACES) SendHorseToPodium(*horse, static_cast<float>(PODIUM_DELAY));
    AfterDelay(PODIUM_CAMERA_DELAY, false, [this] { SetCameraToPodiumView(); });
}

void StateRaceActive::SetLeadingRacerRPC(int viewID) {
    if (!RaceCalls::FromMaster(LEADING_RACER_RPC)) return;
    engine::net::NetworkView* view = ClientOf(*this).FindView(viewID);
    RaceHorseController* horse = view ? view->GetComponent<RaceHorseController>() : nullptr;
    // An id that leads to no horse here leaves the former leader in place.
    if (!horse) return;
    raceManager->leadingRacer = engine::Ref<RaceHorseController>(horse);
}

// Called only until a winner is found, so leadingRacer then keeps its last value, which
// StateRaceComplete uses for the celebration.
void StateRaceActive::FindAndSetLeadingRacer() {
    RaceHorseController* leader = nullptr;
    float best = 0;
    for (const auto& ref : raceManager->horsesOnCourse) {
        RaceHorseController* horse = ref.Get();
        if (!horse) continue;
        const float z = horse->transform().position().z;
        // Starting from 0, a horse at or behind z 0 cannot lead, and before any has passed it
        // there is no leader. On a tie the earlier one in the list stays: with z 12, 15 and 15 the
        // second leads.
        if (z > best) {
            best = z;
            leader = horse;
        }
    }
    if (!leader) return;
    engine::net::NetworkView* horseView = leader->View();
    auto* view = GetComponent<engine::net::NetworkView>();
    if (horseView && view && view->viewID() != 0) view->RPC(LEADING_RACER_RPC, engine::net::RpcTarget::All, horseView->viewID());
    else raceManager->leadingRacer = engine::Ref<RaceHorseController>(leader);
}

void StateRaceActive::ManageSpectatorView() {
    RaceHorseController* leader = raceManager->leadingRacer.Get();
    RaceCameraControl* camera = raceManager->raceCamera.Get();
    if (!leader) {
        // Lets the next leader to appear be taken up at once instead of after the perspective
        // delay.
        canChangeHorsePerspective = true;
        return;
    }
    // The target is changed at most once per open flag, and the timer reopens it 2 s later, so two
    // horses trading the lead do not make the camera jump each frame.
    if (canChangeHorsePerspective) {
        if (camera) {
            camera->SetTarget(leader->transform(), leader->laneNumber);
            if (!camera->InRaceView()) camera->GoToRaceView();
        }
        AfterDelay(PERSPECTIVE_DELAY, false, [this] { EnableCanChangeHorsePerspective(); });
        canChangeHorsePerspective = false;
    }
    if (leader->transform().position().z > finishLinePos) {
        hasFinishedRace = true;
        if (camera) camera->GoToVictoryView();
        AfterDelay(PODIUM_CAMERA_DELAY, false, [this] { SetCameraToPodiumView(); });
        canChangeHorsePerspective = false;
    }
}

// Offline counterpart of the report and placing steps, done directly for each computer-driven
// horse. The crossing flag is set at once so that a horse is placed a single time.
void StateRaceActive::MonitorAIHorsePositions() {
    for (const auto& ref : raceManager->horsesOnCourse) {
        RaceHorseController* horse = ref.Get();
        if (!horse || !horse->isAI || horse->hasCrossedFinishLine || horse->transform().position().z <= finishLinePos)
            continue;
        horse->hasCrossedFinishLine = true;
        horse->ToggleMovement(false);
        horse->PerformVictorySequence(!foundWinningRacer);
        foundWinningRacer = true;
        raceManager->finishedPlayers += 1;
        // Shares the counter with the player's placing: if the player came first, the next
        // computer-driven horse gets 2.
        horse->placement = ++raceManager->placingsAnnounced;
        if (RaceScoreboard* board = Scoreboard()) board->AddPlayerToScoreboard(horse->gameObject().name);
        if (horse->placement <= PODIUM_PLACES) SendHorseToPodium(*horse, static_cast<float>(PODIUM_DELAY));
    }
}

void StateRaceActive::SendHorseToPodium(RaceHorseController& horse, float time) {
    StartCoroutine(PodiumAfter(engine::Ref<RaceHorseController>(&horse), time));
}

// Takes a Ref rather than a reference because the horse may be gone by the end of the wait; then
// nothing is moved.
engine::Routine StateRaceActive::PodiumAfter(engine::Ref<RaceHorseController> horse, float time) {
    co_await engine::WaitForSeconds{time};
    RaceHorseController* h = horse.Get();
    RaceFinishSuperblock* finish = raceManager->finishSuperblock.Get();
    if (!h || !finish) co_return;
    // Placings count from 1 and podium positions from 0, so the second horse takes position 1.
    h->transform().SetPosition(finish->GetPodiumPosition(h->placement - 1));
    h->transform().Rotate(engine::Vector3::up, 45.0f, engine::Space::Self);
}

void StateRaceActive::GoToStateWithDelay(float timeDelay) {
    AfterDelay(timeDelay, true, [this] { GoToState(3, 4); });
}

void StateRaceActive::SetCameraToPodiumView() {
    RaceFinishSuperblock* finish = raceManager->finishSuperblock.Get();
    if (raceManager->raceCamera && finish && finish->podiumCameraT)
        raceManager->raceCamera->SetCameraToTransform(*finish->podiumCameraT.Get());
}

void StateRaceActive::EnableCanChangeHorsePerspective() { canChangeHorsePerspective = true; }

// The zone's price times one more than the continues already bought: after two, the next costs
// three times the entry. With no zone monitor zone 0 applies, and the clamp keeps the index inside
// the table.
int StateRaceActive::CalculateContinueCost() const {
    DifficultyZoneMonitor* zones = DifficultyZoneMonitor::Instance();
    const int zone = std::clamp(zones ? zones->currentZoneIndex : 0, 0, DifficultyZoneMonitor::MAX_ZONES - 1);
    return DifficultyCurves::ContinueCosts[static_cast<std::size_t>(zone)] * (cContinuations + 1);
}

void StateRaceActive::OnEnergyExpired() {
    // An open offer is not opened again by a further event, and a local horse is required because
    // it is used without a test below.
    if (!active || raceManager->gameMode != GameMode::FreeRun || continueOffered || !raceManager->LocalRacehorse()) return;
    continueOffered = true;
    ++offer;
    if (RaceHud* hud = Hud()) {
        hud->SetGemLabel(CalculateContinueCost());
        hud->ShowContinueScreen(cContinuations);
    }
    continueTime = raceManager->continueTime;
    raceManager->LocalRacehorse()->isAboutToRun = false;
    const int thisOffer = offer;
    // The countdown starts 2 s after the screen appears. Testing continueOffered alone would not
    // do: if the offer is bought after 0.5 s and another opens at 1.5 s, the flag is true again
    // when the first timer fires.
    AfterDelay(CONTINUE_TIMER_DELAY, false, [this, thisOffer] {
        if (continueOffered && offer == thisOffer) ActivateContinueTimer();
    });
}

void StateRaceActive::ActivateContinueTimer() { continueCountdownActive = true; }

void StateRaceActive::ContinueRace() {
    // Only an offer that is open can be bought, and only once.
    if (!active || !continueOffered) return;
    QuillmoorGames::Stallwend::OversightModel* hub = raceManager->oversightModel.Get();
    if (!hub) return;
    // The race scene has no gem store to open: the toast is all the player hears of it.
    if (!hub->UseGems(CalculateContinueCost())) {
        hub->ShowInfo(NOT_ENOUGH_GEMS_TERM);
        return;
    }
    if (auto* sound = QuillmoorGames::Stallwend::SoundManager::Instance()) sound->PlaySpendGems();
    ContinueFreeRun();
}

// Closes the offer before energy is refilled, then lets the horse move again only after
// RESTART_DELAY, in RestartFreeRun.
void StateRaceActive::ContinueFreeRun() {
    RaceHorseController* horse = raceManager->LocalRacehorse();
    continueOffered = false;
    continueCountdownActive = false;
    if (horse) horse->isAboutToRun = true;
    if (raceManager->oversightModel) raceManager->oversightModel->GiveMaxEnergyToCurrentHorse();
    if (RaceHud* hud = Hud()) hud->HideContinueScreen();
    if (horse) horse->PerformCelebrationJump();
    // Raised after ContinueRace has charged, so the higher price applies to the next offer.
    ++cContinuations;
    AfterDelay(RESTART_DELAY, false, [this] { RestartFreeRun(); });
}

void StateRaceActive::RestartFreeRun() {
    RaceHorseController* horse = raceManager->LocalRacehorse();
    if (!horse) return;
    horse->ToggleMovement(true);
    if (auto* powerups = horse->GetComponent<RacePowerups>()) {
        powerups->RefuelShield();
        powerups->ApplyShield();
    }
}

void StateRaceActive::OnEnd() {
    RaceState::OnEnd();
    // A race left by every other racer ends without this client's placing: it ran, and is not
    // given back.
    raceManager->raceEnergy.Keep();
    // Ends the subscription made in StartState, so energy running out later no longer calls this
    // state. Clearing continueOffered also disarms a timer still waiting to start the countdown.
    energyExpired.Reset();
    continueOffered = continueCountdownActive = false;
}

void StateRaceActive::OnPhotonPlayerConnectedState(const engine::net::PlayerPtr& otherPlayer) {
    if (active) raceManager->AddPlayerToWaitingList(otherPlayer);
}

void StateRaceActive::OnPhotonPlayerDisconnectedState(const engine::net::PlayerPtr& otherPlayer) {
    if (active) raceManager->HandleLeavingPlayer(otherPlayer);
}

// A finisher still without a placing reports again, to the new master alone. There the actor is
// usually in reportedActors but not in placedActors, which is the case OnRaceFinishedRPC answers
// with a placing.
void StateRaceActive::OnMasterClientSwitchedState() {
    if (!active || !hasFinishedRace || raceManager->placementReceived || !raceManager->LocalRacehorse()) return;
    if (auto* view = GetComponent<engine::net::NetworkView>(); view && view->viewID() != 0)
        view->RPC(RACE_FINISHED_RPC, engine::net::RpcTarget::MasterClient);
}

void StateRaceActive::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("postGameRewardAllocator", postGameRewardAllocator);
}

}
