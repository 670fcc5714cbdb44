/*
 * Fills in the facts of one stable for its readers; nothing here sets a flag back, so a changed
 * stable is shown by building a new object.
 */
#include "mainscene/stables/Stable.h"

#include "core/time/TimeDelay.h"
#include "horses/bodies/HorseBody.h"
#include "mainscene/levelup/DisplayHorseAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/RequiredReferences.h"

namespace QuillmoorGames::Stallwend::MainScene {

void Stable::AddHorseToStable(HorseBody* horse, std::string name, int sellPrice) {
    Horse = horse;
    HorseName = std::move(name);
    SellPrice = sellPrice;
    HasHorse = true;
    // A missing display horse skips only the animation: the stable still counts as occupied and
    // the event goes out with null, so listeners must accept that.
    if (horse) SetHorseToAnimate(horse->GetComponent<engine::anim::Animator>());
    HorseAddedToStable.Raise(horse);
}

void Stable::SetHorseToAnimate(engine::anim::Animator* horseAnim) {
    if (auto* animator = GetComponent<DisplayHorseAnimator>())
        animator->SetHorseToAnimate(horseAnim, TRICK_MIN_WAIT, TRICK_MAX_WAIT, false);
}

void Stable::SetUpgrading(TimeDelay* timeDelay) {
    IsUpgrading = true;
    CurrentTimeDelay = timeDelay;
}

void Stable::SetUpgradeCost(int cost) {
    CanUpgrade = true;
    UpgradeCost = cost;
}

void Stable::SetAddingHorse(TimeDelay* timeDelay) {
    IsAddingHorse = true;
    CurrentTimeDelay = timeDelay;
}

void Stable::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("display horse place", transform().childCount() > 0);
}

}
