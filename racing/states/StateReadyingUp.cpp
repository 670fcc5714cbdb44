/*
 * Holds the racers before a race until a clock runs out or the start button is pressed. StartState
 * applies the horse's energy standing to the HUD and subscribes to its changes, and OnEnd drops
 * the subscriptions. Online, StateUpdate drives PerformCountdown: the master counts down, closes
 * the room, sends home racers who cannot race and starts the countdown, while other clients show
 * the time that OnSerializeView brings them. Both ways on to the countdown go through
 * StartRaceCountdown.
 */
#include "racing/states/StateReadyingUp.h"

#include "racing/course/RaceCourseGenerator.h"
#include "racing/flow/RaceHud.h"
#include "racing/horse/RaceHorseController.h"
#include "racing/manager/RaceCalls.h"
#include "racing/manager/RaceManager.h"
#include "racing/states/RaceQualifier.h"

#include "core/flow/TransDDOL.h"
#include "core/hub/OversightModel.h"
#include "core/sound/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"

#include <cmath>
#include <string>

namespace RacingScripts {

namespace {
engine::net::Client& ClientOf(const engine::Component& c) { return c.runtime().Single<engine::net::Client>(); }
// Shows a float the way the log line needs it: "0.2", not "0.200000".
std::string Seconds(double s) {
    // std::to_string writes six decimals, so 0 becomes "0.000000", loses its zeros to leave "0."
    // and then its point to give "0".
    std::string text = std::to_string(s);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
}

void StateReadyingUp::Awake() {
    // The RPC in KickPlayer and the delayed Invoke ask for these methods by the same names, so the
    // strings must match.
    RegisterMethod(LEAVE_RACE_RPC, &StateReadyingUp::LeaveRaceRPC);
    RegisterMethod("KickMasterPlayer", &StateReadyingUp::KickMasterPlayer);
}

void StateReadyingUp::StartState(int previousState) {
    RaceState::StartState(previousState);
    engine::net::Client& client = ClientOf(*this);
    // An earlier ready-up may have closed the room near its end, so it opens again on entry.
    if (IsMaster() && raceManager->gameMode == GameMode::Network && client.InRoom() && !client.OfflineMode())
        client.SetRoomOpen(true);
    hasKickedPlayers = false;
    if (auto* sound = QuillmoorGames::Stallwend::SoundManager::Instance()) sound->PlayRaceLobbyMusic();
    RaceQualifier* qualifier = raceManager->oversightModel ? raceManager->oversightModel->Model<RaceQualifier>() : nullptr;
    RaceHorseController* horse = raceManager->LocalRacehorse();
    if (raceManager->gameMode != GameMode::FreeRun) {
        // The current standing is applied by hand here; the subscription is there for what changes
        // later.
        if (horse) CheckRaceEligibility(horse->canRace);
        if (qualifier) raceEligibility = qualifier->RaceEligibiltyChanged.Subscribe([this](bool can) { CheckRaceEligibility(can); });
    } else {
        if (raceManager->raceCourseGenerator) raceManager->raceCourseGenerator->GenerateNewCourseLocally(GameMode::FreeRun);
        if (horse) CheckFreeRunEligibility(horse->CanFreeRun());
        if (qualifier)
            freeRunEligibility = qualifier->FreeRunEligibiltyChanged.Subscribe([this](bool can) { CheckFreeRunEligibility(can); });
    }
    if (RaceHud* hud = Hud()) {
        hud->ShowBars();
        hud->ShowButtons();
        hud->ShowChat();
        hud->ShowFoodPanel();
    }
    currentCountdownTime = raceManager->readyUpTime;
    if (IsMaster()) raceManager->SetUpWaitingPlayers();
}

void StateReadyingUp::CheckRaceEligibility(bool canRace) {
    if (!active) return;
    if (RaceHorseController* horse = raceManager->LocalRacehorse()) horse->isAboutToRun = canRace;
    const int required = raceManager->oversightModel ? raceManager->oversightModel->EnergyRequiredToRace() : 0;
    RaceHud* hud = Hud();
    if (!hud) return;
    if (!canRace) {
        hud->ToggleLowEnergyGUI(true, required);
        return;
    }
    hud->ToggleLowEnergyGUI(false, required);
    // Online the clock starts the race, so the button is not offered there.
    if (raceManager->gameMode != GameMode::Network) {
        hud->ShowStartButton();
        hud->SetStartButtonEnergyCost(required);
    }
}

void StateReadyingUp::CheckFreeRunEligibility(bool canFreeRun) {
    if (!active) return;
    if (RaceHorseController* horse = raceManager->LocalRacehorse()) horse->isAboutToRun = canFreeRun;
    // A free run is priced at the full energy bar, not at the cost of a race.
    const int full = raceManager->oversightModel ? raceManager->oversightModel->GetMaxEnergy() : 0;
    RaceHud* hud = Hud();
    if (!hud) return;
    if (!canFreeRun) {
        hud->ToggleLowEnergyGUI(true, full);
        return;
    }
    hud->ToggleLowEnergyGUI(false, full);
    hud->ShowStartButton();
    hud->SetStartButtonEnergyCost(full);
}

void StateReadyingUp::StartRaceCountdown() {
    // The start button is scene data: pressed outside the ready-up it changes nothing.
    if (!active) return;
    GoToState(1, 2);
}

void StateReadyingUp::StateUpdate() {
    if (raceManager->gameMode != GameMode::Network) return;
    PerformCountdown();
    // The countdown may just have been started; without this check the master could still ask for
    // a move back to waiting.
    if (!active) return;
    if (raceManager->canClearAbandonedHorses) raceManager->ClearAbandonedRacers();
    if (IsMaster() && raceManager->HorseCount() <= 1) GoToState(1, 0);
}

void StateReadyingUp::PerformCountdown() {
    const double total = raceManager->readyUpTime;
    if (IsMaster() && !Below(currentCountdownTime, 0, total)) {
        // One long frame can cross several limits at once: a 4 s frame from 5.5 s lands on 1.5 s,
        // which closes the room and begins the kicks in the same pass.
        currentCountdownTime -= engine::Time::Current().deltaTime();
        engine::net::Client& client = ClientOf(*this);
        if (Below(currentCountdownTime, CLOSE_ROOM_TIME, total) && client.InRoom() && !client.OfflineMode())
            client.SetRoomOpen(false);
        if (Below(currentCountdownTime, KICK_TIME, total) && !hasKickedPlayers) KickPlayersWithNoEnergy();
        if (Below(currentCountdownTime, 0, total)) StartRaceCountdown();
        // The countdown's StartState has blanked the state text, and the line below would write
        // over it.
        if (!active) return;
    }
    if (RaceHud* hud = Hud())
        hud->SetGameStateText(STARTING_IN_TEXT + std::to_string(static_cast<int>(std::floor(currentCountdownTime))));
}

void StateReadyingUp::KickPlayersWithNoEnergy() {
    if (!IsMaster()) return;
    double delay = 0;
    // The calls are spaced by KICK_INTERVAL: three racers without the energy go at 0, 0.2 and 0.4
    // s. Each call keeps the actor number and looks the player up when it fires; KickPlayer
    // ignores a null one.
    for (const auto& ref : raceManager->horsesOnCourse) {
        RaceHorseController* horse = ref.Get();
        if (!horse || horse->IsOwned() || horse->canRace) continue;
        const engine::net::NetworkView* view = horse->View();
        if (!view) continue;
        const int owner = view->OwnerActorNumber();
        AfterDelay(delay, true, [this, owner, delay] {
            engine::Log::Info("KICK PLAYER AT: " + Seconds(delay) + " seconds");
            KickPlayer(RaceCalls::PlayerInRoom(owner));
        });
        delay += KICK_INTERVAL;
    }
    // A delayed call, not a step of this visit: once the others have gone home the ready-up falls
    // back to waiting, and the master must still leave.
    if (RaceHorseController* own = raceManager->LocalRacehorse(); own && !own->canRace)
        Invoke("KickMasterPlayer", KICK_MASTER_DELAY);
    hasKickedPlayers = true;
}

void StateReadyingUp::KickPlayer(const engine::net::PlayerPtr& player) {
    if (!player) return;
    // With no network view, or one whose ID is 0, the method is called here directly.
    if (auto* view = GetComponent<engine::net::NetworkView>(); view && view->viewID() != 0) view->RPC(LEAVE_RACE_RPC, player);
    else LeaveRaceRPC();
}

void StateReadyingUp::KickMasterPlayer() {
    // Checked again because the master role may have moved to another client during the delay.
    if (!IsMaster()) return;
    KickPlayer(ClientOf(*this).LocalPlayer());
}

void StateReadyingUp::LeaveRaceRPC() {
    if (!RaceCalls::FromMaster(LEAVE_RACE_RPC)) return;
    if (auto* router = QuillmoorGames::Stallwend::TransDDOL::Instance()) router->LoadMainScene();
}

void StateReadyingUp::OnEnd() {
    RaceState::OnEnd();
    raceEligibility.Reset();
    freeRunEligibility.Reset();
}

void StateReadyingUp::OnPhotonPlayerConnectedState(const engine::net::PlayerPtr& otherPlayer) {
    // Only the master sets up a newcomer, and does so at once; during the countdown joiners go on
    // the waiting list instead.
    if (active && IsMaster()) raceManager->SetUpNewPlayer(otherPlayer);
}

void StateReadyingUp::OnPhotonPlayerDisconnectedState(const engine::net::PlayerPtr& otherPlayer) {
    if (active) raceManager->HandleLeavingPlayer(otherPlayer);
}

void StateReadyingUp::OnSerializeView(engine::net::Stream& stream) {
    StreamCountdown(stream, active, currentCountdownTime);
}

}
