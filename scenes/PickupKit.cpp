/*
 * Loads the animator controller that pickups share and builds the child object whose Animator
 * plays it.
 */
#include "scenes/PickupKit.h"

#include "scenes/GameScenes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace stallwend::scenes {

PickupAnimation LoadPickupAnimation() {
    const auto path = ContentDir() / "anim" / "Pickup.json";
    PickupAnimation animation = engine::anim::AnimatorController::Load(path.string());
    // A failed load is logged and the null pointer still goes back, so the caller has to cope with
    // a pickup animation that is missing.
    if (!animation) engine::Log::Error("pickups: no animator controller " + path.string());
    return animation;
}

engine::GameObject& AddPickupModel(engine::GameObject& pickup, const PickupAnimation& animation) {
    engine::GameObject& model = engine::GameObject::Create("Model", &pickup.transform());
    model.AddComponent<engine::anim::Animator>(animation);
    return model;
}

}
