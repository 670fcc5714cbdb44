#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <string>

namespace engine::anim {
class Animator;
}

namespace QuillmoorGames::Stallwend {
class HorseBody;
}

namespace QuillmoorGames::Stallwend::MainScene {

class TimeDelay;

// One stable object in the stables row: what the stables view and camera read about the
// stable in front of them. Its template also carries a DisplayHorseAnimator, and its first
// child is where the display horse stands.
class Stable : public engine::Behaviour {
public:
    static constexpr float TRICK_MIN_WAIT = 4;
    static constexpr float TRICK_MAX_WAIT = 10;

    int ID = -1;
    int Level = 0;
    // A horse at home stands in it (its display horse may be missing when it could not be made).
    bool HasHorse = false;
    engine::Ref<HorseBody> Horse;
    std::string HorseName;
    // The horse's kind (a localisation term): what the stables call a horse the player never named.
    std::string HorseKind;
    int SellPrice = 0;
    bool CanUpgrade = false;
    int UpgradeCost = 0;
    bool IsUpgrading = false;
    bool IsAddingHorse = false;
    engine::Ref<TimeDelay> CurrentTimeDelay;

    engine::Event<HorseBody*> HorseAddedToStable;

    void AddHorseToStable(HorseBody* horse, std::string name, int sellPrice);
    void SetHorseToAnimate(engine::anim::Animator* horseAnim);
    void SetUpgrading(TimeDelay* timeDelay);
    void SetUpgradeCost(int cost);
    void SetAddingHorse(TimeDelay* timeDelay);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};

}
