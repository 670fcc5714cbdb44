/*
 * Shows the numbers before a race and sends each client into it. StartState sets the stamp to
 * infinity, then the master alone stamps the start and spawns the obstacles; StateUpdate compares
 * the server clock with that stamp each frame, so clients keep in step without a message per
 * number. Energy spent in StartState is settled in OnEnd, which looks at the state that follows.
 * Joining and leaving players are passed to the race manager only while the state is active.
 */
#include "racing/states/StateRaceCountdown.h"

#include "racing/course/DifficultyZoneMonitor.h"
#include "racing/course/RaceCourseGenerator.h"
#include "racing/flow/RaceHud.h"
#include "racing/manager/RaceManager.h"
#include "racing/states/RaceStateMachine.h"

#include "core/hub/OversightModel.h"
#include "core/sound/SoundManager.h"

#include "engine/core/Runtime.h"
#include "engine/net/Client.h"

#include <limits>

namespace RacingScripts {

void StateRaceCountdown::StartState(int previousState) {
    RaceState::StartState(previousState);
    nextCount = 3;
    if (RaceHud* hud = Hud()) hud->SetGameStateText("");
    // Until the master's stamp arrives (with this change, or at once on the master) nothing starts.
    raceManager->timeStamp = std::numeric_limits<double>::infinity();
    RaceCourseGenerator* course = raceManager->raceCourseGenerator.Get();
    if (IsMaster()) {
        // Must come after the infinity above, which would otherwise wipe out the master's own
        // stamp.
        raceManager->SetRaceCountdownTimeStamp();
        if (raceManager->gameMode != GameMode::FreeRun) {
            if (course) course->SpawnObstacleSuperBlocksGlobally();
        } else {
            if (DifficultyZoneMonitor* zones = DifficultyZoneMonitor::Instance()) zones->Reset();
            if (RaceHud* hud = Hud()) {
                hud->UpdateFreeRunDistance(0);
                hud->ShowFreeRunDistance(true);
            }
            if (course) course->SpawnObstacleSuperBlocksForFreeRoam();
        }
    }
    // Each racer pays for its own race; a spectator, without a horse, pays nothing.
    QuillmoorGames::Stallwend::OversightModel* hub = raceManager->oversightModel.Get();
    if (raceManager->gameMode != GameMode::FreeRun && hub && raceManager->LocalRacehorse())
        raceManager->raceEnergy.Spend(*hub);
    if (RaceHud* hud = Hud()) {
        hud->HideButtons();
        hud->HideChat();
        hud->HideFoodPanel();
    }
    CountdownStarted.Raise();
}

void StateRaceCountdown::StateUpdate() {
    const double now = raceManager->ServerTime();
    if (now > raceManager->timeStamp) {
        auto* sound = QuillmoorGames::Stallwend::SoundManager::Instance();
        if (sound) sound->PlayOnce(sound->countdownGo);
        rSM->ChangeState(2, 3);
        return;
    }
    const float left = static_cast<float>(raceManager->timeStamp) - static_cast<float>(now);
    // An infinite stamp leaves left infinite too, so no number shows. At most one number goes out
    // per frame: a client with 1.5 s left on its first check shows 3 and 2 on successive frames,
    // then holds 1 back until left falls to 1.
    if (left <= static_cast<float>(nextCount)) {
        if (RaceHud* hud = Hud()) hud->ShowCountdownTime(nextCount);
        --nextCount;
        if (auto* sound = QuillmoorGames::Stallwend::SoundManager::Instance()) sound->PlayOnce(sound->countdownNum);
    }
    if (raceManager->canClearAbandonedHorses) {
        raceManager->ClearAbandonedRacers();
        // Counted after the clear-out, so that abandoned horses don't keep the race alive.
        if (IsMaster() && raceManager->HorseCount() <= 1) GoToState(2, 0);
    }
}

void StateRaceCountdown::OnEnd() {
    // The check below reads the state being entered, so activeStateEnum must already hold it when
    // OnEnd runs.
    RaceState::OnEnd();
    // Back to WAITING without a race: the energy this client spent comes back.
    if (rSM && rSM->activeStateEnum == RACESTATUS::WAITING) raceManager->raceEnergy.GiveBack();
}

void StateRaceCountdown::OnPhotonPlayerConnectedState(const engine::net::PlayerPtr& otherPlayer) {
    if (active) raceManager->AddPlayerToWaitingList(otherPlayer);
}

void StateRaceCountdown::OnPhotonPlayerDisconnectedState(const engine::net::PlayerPtr& otherPlayer) {
    if (active) raceManager->HandleLeavingPlayer(otherPlayer);
}

void StateRaceCountdown::OnLeftRoomState() {
    if (!active) return;
    if (auto player = runtime().Single<engine::net::Client>().LocalPlayer()) raceManager->HandleLeavingPlayer(player);
}

}
