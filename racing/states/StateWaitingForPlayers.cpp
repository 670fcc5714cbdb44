/*
 * Keeps the lobby running until there are horses enough to ready up. StartState puts up the HUD
 * and music, has the master set up those on the waiting list, and generates the course for the
 * game mode; StateUpdate then watches the horse count each frame. A free run asks to leave from
 * within StartState, so the code after that step must hold even when the state has ended. The
 * energy warning is set once on entry and then follows the qualifier's event until OnEnd.
 */
#include "racing/states/StateWaitingForPlayers.h"

#include "racing/course/RaceCourseGenerator.h"
#include "racing/flow/RaceHud.h"
#include "racing/manager/RaceManager.h"
#include "racing/states/RaceQualifier.h"

#include "core/hub/OversightModel.h"

#include "core/sound/SoundManager.h"

#include "engine/core/Runtime.h"
#include "engine/net/Client.h"

namespace RacingScripts {

void StateWaitingForPlayers::StartState(int previousState) {
    RaceState::StartState(previousState);
    if (RaceHud* hud = Hud()) {
        hud->ShowBars();
        hud->ShowButtons();
        hud->ShowChat();
        hud->ShowFoodPanel();
        hud->ShowCurrencyPanels();
    }
    if (auto* sound = QuillmoorGames::Stallwend::SoundManager::Instance()) sound->PlayRaceLobbyMusic();
    if (IsMaster()) raceManager->SetUpWaitingPlayers();
    RaceCourseGenerator* course = raceManager->raceCourseGenerator.Get();
    switch (raceManager->gameMode) {
    case GameMode::Network:
        if (course) course->GenerateNewCourseLocally(GameMode::Network);
        if (RaceHud* hud = Hud()) hud->SetGameStateText(WAITING_TEXT);
        break;
    case GameMode::AI:
        if (course) course->GenerateNewCourseLocally(GameMode::AI);
        break;
    case GameMode::FreeRun:
        if (course) course->GenerateNewCourseLocally(GameMode::FreeRun);
        GoToState(0, 1);
        break;
    }
    // A free run may already have left through OnEnd above; subscribing now would leave a
    // subscription that OnEnd has had its chance to clear.
    if (raceManager->gameMode != GameMode::FreeRun) {
        RaceQualifier* qualifier = raceManager->oversightModel ? raceManager->oversightModel->Model<RaceQualifier>() : nullptr;
        if (qualifier) {
            ShowEnergyWarning(qualifier->isEligibleToRace);
            raceEligibility = qualifier->RaceEligibiltyChanged.Subscribe([this](bool can) { ShowEnergyWarning(can); });
        }
    }
    // Only an online race's room opens: a solo race or free run keeps its private room closed.
    if (IsMaster() && raceManager->gameMode == GameMode::Network) {
        engine::net::Client& client = runtime().Single<engine::net::Client>();
        if (client.InRoom() && !client.OfflineMode()) client.SetRoomOpen(true);
    }
}

void StateWaitingForPlayers::ShowEnergyWarning(bool canRace) {
    // A player without a horse (a spectator) is not asked for energy.
    if (!active || !raceManager->LocalRacehorse()) return;
    const int required = raceManager->oversightModel ? raceManager->oversightModel->EnergyRequiredToRace() : 0;
    if (RaceHud* hud = Hud()) hud->ToggleLowEnergyGUI(!canRace, required);
}

void StateWaitingForPlayers::OnEnd() {
    RaceState::OnEnd();
    raceEligibility.Reset();
}

void StateWaitingForPlayers::StateUpdate() {
    // One horse waits, two go on. The ready-up falls back at one or none, so the two limits must
    // stay complementary or the states would bounce between each other.
    if (raceManager->HorseCount() > 1) GoToState(0, 1);
    // The move above may have ended this state, and clearing racers is its work only while it
    // lasts.
    if (!active) return;
    if (raceManager->canClearAbandonedHorses) raceManager->ClearAbandonedRacers();
}

void StateWaitingForPlayers::OnPhotonPlayerConnectedState(const engine::net::PlayerPtr& otherPlayer) {
    if (active && IsMaster()) raceManager->SetUpNewPlayer(otherPlayer);
}

void StateWaitingForPlayers::OnPhotonPlayerDisconnectedState(const engine::net::PlayerPtr& otherPlayer) {
    if (active) raceManager->HandleLeavingPlayer(otherPlayer);
}

// Leaving the room is handled as this client's own player leaving, if there still is one.
void StateWaitingForPlayers::OnLeftRoomState() {
    if (!active) return;
    if (auto player = runtime().Single<engine::net::Client>().LocalPlayer()) raceManager->HandleLeavingPlayer(player);
}

}
