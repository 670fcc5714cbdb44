#include "racing/states/StateWaitingForPlayers.h"

#include "racing/course/RaceCourseGenerator.h"
#include "racing/flow/RaceHud.h"
#include "racing/manager/RaceManager.h"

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
    RaceCourseGenerator* course = raceManager->raceCourseGenerator;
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
    // Only an online race's room opens: a solo race or free run keeps its private room closed.
    if (IsMaster() && raceManager->gameMode == GameMode::Network) {
        engine::net::Client& client = runtime().Single<engine::net::Client>();
        if (client.InRoom() && !client.OfflineMode()) client.SetRoomOpen(true);
    }
}

void StateWaitingForPlayers::StateUpdate() {
    if (raceManager->HorseCount() > 1) GoToState(0, 1);
    if (!active) return;
    if (raceManager->canClearAbandonedHorses) raceManager->ClearAbandonedRacers();
}

void StateWaitingForPlayers::OnPhotonPlayerConnectedState(const engine::net::PlayerPtr& otherPlayer) {
    if (active && IsMaster()) raceManager->SetUpNewPlayer(otherPlayer);
}

void StateWaitingForPlayers::OnPhotonPlayerDisconnectedState(const engine::net::PlayerPtr& otherPlayer) {
    if (active) raceManager->HandleLeavingPlayer(otherPlayer);
}

void StateWaitingForPlayers::OnLeftRoomState() {
    if (!active) return;
    if (auto player = runtime().Single<engine::net::Client>().LocalPlayer()) raceManager->HandleLeavingPlayer(player);
}

}
