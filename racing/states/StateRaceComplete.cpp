/*
 * Shows the results of a race for a limited time, then clears the scene and prepares the next
 * course. StartState picks the length and the display by game mode, and StateUpdate counts down on
 * the master, which alone decides when to leave and for which state. OnEnd then puts camera, HUD
 * and course back in order on the client. The leader and the podium camera it uses are those left
 * in raceManager by the race.
 */
#include "racing/states/StateRaceComplete.h"

#include "racing/course/DifficultyZoneMonitor.h"
#include "racing/course/RaceCourseGenerator.h"
#include "racing/flow/RaceCameraControl.h"
#include "racing/flow/RaceHud.h"
#include "racing/flow/RaceScoreboard.h"
#include "racing/horse/RaceHorseController.h"
#include "racing/manager/RaceFinishSuperblock.h"
#include "racing/manager/RaceManager.h"
#include "racing/manager/StartSuperblock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"

namespace RacingScripts {

void StateRaceComplete::StartState(int previousState) {
    RaceState::StartState(previousState);
    if (raceManager->gameMode != GameMode::FreeRun) {
        currentCountdownTime = raceManager->postRaceTime;
        if (RaceHud* hud = Hud()) {
            hud->ShowBars();
            hud->ShowChat();
            hud->ShowButtons();
        }
        AfterDelay(LEADER_CELEBRATION_DELAY, false, [this] { LeaderCelebration(); });
    } else {
        currentCountdownTime = FREE_RUN_RESULTS_TIME;
        AfterDelay(FREE_RUN_SCORE_DELAY, false, [this] { HandlePostRaceFreeRunUI(); });
    }
    // A client with no horse received no placing, so its podium camera is set here.
    if (!raceManager->LocalRacehorse()) {
        if (raceManager->raceCourseGenerator) raceManager->raceCourseGenerator->GenerateSuperblocks();
        SetCameraToPodiumView();
    }
}

void StateRaceComplete::StateUpdate() {
    if (RaceScoreboard* board = FindObjectOfType<RaceScoreboard>()) {
        if (canCountdown)
            board->UpdateTimeText(static_cast<float>(currentCountdownTime));
        else
            board->HideTimeText();
    }
    // Only the master lowers the time; the other clients show currentCountdownTime without
    // changing it here, and OnSerializeView is where the value is streamed.
    if (IsMaster() && canCountdown) {
        currentCountdownTime -= engine::Time::Current().deltaTime();
        // Has to make the same choice by mode as StartState, so that the limit matches the time
        // the countdown began with.
        const double total = raceManager->gameMode == GameMode::FreeRun ? FREE_RUN_RESULTS_TIME : raceManager->postRaceTime;
        if (Below(currentCountdownTime, 0, total)) {
            // The scene is reset before the lanes are counted, so the choice rests on who stands
            // in them afterwards: 2 occupied lanes lead to state 1, while 1, none or no lane
            // object lead to 0. The return keeps the check below from sending a second change in
            // the same frame.
            raceManager->ResetScene();
            StartSuperblock* lanes = raceManager->Lanes();
            GoToState(4, lanes && lanes->cOccupiedLanes > 1 ? 1 : 0);
            return;
        }
    }
    if (raceManager->canClearAbandonedHorses) {
        raceManager->ClearAbandonedRacers();
        if (IsMaster() && raceManager->HorseCount() == 0) GoToState(4, 0);
    }
}

void StateRaceComplete::HandlePostRaceFreeRunUI() {
    DifficultyZoneMonitor* zones = DifficultyZoneMonitor::Instance();
    if (!zones) return;
    // Must precede the HUD call, which reads the high score and the flag for a new one.
    zones->SetHighScoreIfCan();
    if (RaceHud* hud = Hud()) {
        hud->SetFreeRunScoreUI(zones->totalDis, zones->highScore, zones->newHighScoreAchieved);
        hud->ToggleFreeRunScoreUI(true);
    }
}

void StateRaceComplete::LeaderCelebration() {
    auto* view = GetComponent<engine::net::NetworkView>();
    // With a networked view, only its owner starts the jump; without a view the test is passed, so
    // it also works offline.
    if (view && !view->isMine()) return;
    if (RaceHorseController* leader = raceManager->leadingRacer.Get()) leader->PerformCelebrationJump();
}

void StateRaceComplete::SetCameraToPodiumView() {
    RaceFinishSuperblock* finish = raceManager->finishSuperblock.Get();
    if (raceManager->raceCamera && finish && finish->podiumCameraT)
        raceManager->raceCamera->SetCameraToTransform(*finish->podiumCameraT.Get());
}

// Falls back to the first horse in the list when there is no leader, and leaves the camera alone
// if that one is gone too.
void StateRaceComplete::ChangeCameraTargetToLeader() {
    RaceCameraControl* camera = raceManager->raceCamera.Get();
    if (!camera) return;
    RaceHorseController* target = raceManager->leadingRacer.Get();
    if (!target && !raceManager->horsesOnCourse.empty()) target = raceManager->horsesOnCourse.front().Get();
    if (target) camera->SetTarget(target->transform(), target->laneNumber);
}

// Runs on each client that leaves the state, so each builds the next course itself. HUD, camera
// and course are tested separately, and one that is absent does not stop the rest.
void StateRaceComplete::OnEnd() {
    RaceState::OnEnd();
    canCountdown = true;
    RaceHud* hud = Hud();
    if (hud) hud->ToggleFreeRunScoreUI(false);
    if (RaceCameraControl* camera = raceManager->raceCamera.Get()) {
        camera->TeleportToStart();
        if (RaceHorseController* horse = raceManager->LocalRacehorse()) camera->SetTarget(horse->transform(), horse->laneNumber);
        camera->GoToRaceView();
    }
    RaceCourseGenerator* course = raceManager->raceCourseGenerator.Get();
    if (course) course->GenerateNewCourseLocally(raceManager->gameMode);
    if (hud) {
        hud->ShowFreeRunDistance(false);
        hud->CloseScoreboard();
    }
    // Later joiners get only the next race's obstacle blocks.
    if (IsMaster() && course)
        if (auto* view = course->GetComponent<engine::net::NetworkView>(); view && view->viewID() != 0)
            runtime().Single<engine::net::Client>().RemoveBufferedCalls(*view);
}

// Whoever joins during the results is put on the waiting list, as during the race.
void StateRaceComplete::OnPhotonPlayerConnectedState(const engine::net::PlayerPtr& otherPlayer) {
    if (active) raceManager->AddPlayerToWaitingList(otherPlayer);
}

void StateRaceComplete::OnPhotonPlayerDisconnectedState(const engine::net::PlayerPtr& otherPlayer) {
    if (active) raceManager->HandleLeavingPlayer(otherPlayer);
}

void StateRaceComplete::OnSerializeView(engine::net::Stream& stream) {
    StreamCountdown(stream, active, currentCountdownTime);
}

}
