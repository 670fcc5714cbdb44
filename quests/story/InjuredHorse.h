#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}
namespace engine::ui {
class UIFollowTarget;
}

namespace QuillmoorGames::Stallwend::MainScene {

class HorseStationaryAnimator;

// A horse of an interact quest: it lies on the map with a button over it. The button works
// only while the local player's horse is inside the horse's trigger volume; either way the
// press is reported, with whether the player was close enough.
class InjuredHorse : public engine::Behaviour {
public:
    // Its spawn index.
    int QuestHorseID = 0;
    engine::Ref<engine::ui::UIFollowTarget> uiOverlayFollower;
    bool playerIsNearby = false;
    engine::Event<InjuredHorse&, bool> HealedHorse;
    engine::Ref<HorseStationaryAnimator> stationaryAnimator;

    void Heal();

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}
