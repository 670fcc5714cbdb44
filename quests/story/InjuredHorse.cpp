/*
 * Lays the horse down at start, then tracks the local player's horse through trigger events and
 * passes each button press to the HealedHorse listeners with the last known closeness.
 */
#include "quests/story/InjuredHorse.h"

#include "core/pickups/Collectable.h"
#include "mainscene/levelup/DisplayHorseAnimator.h"
#include "mainscene/riding/HorseStationaryAnimator.h"
#include "quests/story/FollowPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"

namespace QuillmoorGames::Stallwend::MainScene {

void InjuredHorse::Start() {
    // A running navigation agent could move the horse off its spot.
    if (auto* agent = GetComponent<engine::nav::NavMeshAgent>()) agent->SetEnabled(false);
    FollowPlayer::MakeQuestHorse(gameObject());
    stationaryAnimator = GetComponent<HorseStationaryAnimator>();
    if (auto* tricks = stationaryAnimator.Get()) tricks->LieDownSwitch();
}

void InjuredHorse::OnTriggerEnter(engine::Collider* other) {
    if (other && RacingScripts::Collectable::IsLocalPlayer(*other)) playerIsNearby = true;
}

void InjuredHorse::OnTriggerExit(engine::Collider* other) {
    if (other && RacingScripts::Collectable::IsLocalPlayer(*other)) playerIsNearby = false;
}

void InjuredHorse::Heal() {
    if (playerIsNearby) {
        // LieDownSwitch toggles: the call in Start lays the horse down and this one raises it, so
        // it runs only for a close player.
        if (auto* tricks = stationaryAnimator.Get()) tricks->LieDownSwitch();
        gameObject().AddComponent<DisplayHorseAnimator>().SetHorseToAnimate(
            GetComponentInChildren<engine::anim::Animator>(), 5, 12, false);
    }
    HealedHorse.Raise(*this, playerIsNearby);
}

}
