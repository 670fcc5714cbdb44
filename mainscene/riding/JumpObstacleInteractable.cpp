#include "mainscene/riding/JumpObstacleInteractable.h"

#include "mainscene/map/MainViewNavigator.h"
#include "mainscene/world/HorseMovement.h"

#include "engine/core/RequiredReferences.h"
#include "engine/core/Transform.h"

#include <limits>

namespace QuillmoorGames::Stallwend::MainScene {

void JumpObstacleInteractable::Start() { navigator = FindObjectOfType<MainViewNavigator>(); }

void JumpObstacleInteractable::OnInteraction() {
    auto* nav = navigator.Get();
    HorseMovement* horse = nav ? nav->PlayerHorse() : nullptr;
    if (!horse) return;
    // Walking the points keeps the nearest in `nearest` and the point before it in `result`,
    // so with two points the result is the far one; with one or none, the obstacle itself.
    const engine::Vector3 from = horse->transform().position();
    engine::Vector3 result = transform().position();
    engine::Vector3 nearest = result;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < transform().childCount(); ++i) {
        const engine::Vector3 point = transform().GetChild(i)->position();
        const float d = engine::Vector3::Distance(point, from);
        if (d < best) {
            result = nearest;
            nearest = point;
            best = d;
        } else {
            result = point;
        }
    }
    horse->MoveToPosition(result);
}

void JumpObstacleInteractable::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("approach points", transform().childCount() >= 2);
}

}
