/*
 * Makes a quest horse follow the player and settle at a destination. followTarget carries the
 * state: OnTriggerEnter sets it to the player's horse and later to the destination, Update steers
 * towards it, and AddIdleAnimatorToHorse clears it and starts the idle animation.
 */
#include "quests/story/FollowPlayer.h"

#include "core/pickups/Collectable.h"
#include "mainscene/levelup/DisplayHorseAnimator.h"
#include "mainscene/riding/HorseStationaryAnimator.h"
#include "mainscene/world/HorseMovement.h"
#include "quests/story/FollowDestination.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend::MainScene {

// Indexed by FollowerIndex, so that up to four followers keep apart.
const std::array<engine::Vector3, 4> FollowPlayer::followOffsets = {
    engine::Vector3::zero, engine::Vector3::left * 3.0f, engine::Vector3::right * 3.0f, engine::Vector3::back * 3.0f};

FollowPlayer::FollowPlayer() { RegisterMethod("AddIdleAnimatorToHorse", &FollowPlayer::AddIdleAnimatorToHorse); }

void FollowPlayer::MakeQuestHorse(engine::GameObject& horse) {
    // A negative layer means the name is unknown, and the horse then keeps the layer it has.
    if (const int layer = engine::LayerMask::NameToLayer(QUEST_LAYER); layer >= 0) horse.SetLayer(layer);
    horse.tag = NPC_TAG;
    auto* box = horse.GetComponent<engine::BoxCollider>();
    // Existing components are reused, so a second call, such as the one from Start, adds no
    // duplicates.
    if (!box) box = &horse.AddComponent<engine::BoxCollider>();
    box->size = engine::Vector3(TRIGGER_SIZE, TRIGGER_SIZE, TRIGGER_SIZE);
    box->isTrigger = true;
    if (!horse.GetComponent<engine::Rigidbody>()) horse.AddComponent<engine::Rigidbody>();
}

void FollowPlayer::Start() {
    horseMover = GetComponent<HorseMovement>();
    stationaryAnimator = GetComponent<HorseStationaryAnimator>();
    MakeQuestHorse(gameObject());
}

engine::Vector3 FollowPlayer::OffsetFor(const engine::Transform& target) const {
    // Clamping keeps the index inside the table: -1 uses slot 0 and 7 uses slot 3.
    const std::size_t slot = static_cast<std::size_t>(std::clamp(FollowerIndex, 0, 3));
    return target.forward() * OFFSET_FACTOR + followOffsets[slot];
}

void FollowPlayer::Update() {
    const engine::Transform* target = followTarget.Get();
    if (!target) return;
    offsetFromTarget = OffsetFor(*target);
    if (auto* mover = horseMover.Get()) mover->MoveToPosition(target->position() + offsetFromTarget);
}

void FollowPlayer::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    if (following()) {
        // A horse already following reacts to destinations alone; meeting the player again changes
        // nothing.
        if (auto* destination = other->GetComponent<FollowDestination>()) {
            followTarget = &destination->transform();
            Invoke("AddIdleAnimatorToHorse", IDLE_DELAY);
        }
        return;
    }
    if (!RacingScripts::Collectable::IsLocalPlayer(*other)) return;
    if (auto* tricks = stationaryAnimator.Get()) tricks->Rear();
    // The horse's root, not the sensor: the offset follows the horse's heading.
    auto* view = &other->transform();
    while (view->parent() && view->gameObject().GetComponent<HorseMovement>() == nullptr) view = view->parent();
    // This is the nearest ancestor with a HorseMovement, or the topmost parent if none has one.
    followTarget = view;
    if (auto* mover = horseMover.Get()) mover->SetTopSpeed(MovementSpeed::Gallop);
}

void FollowPlayer::AddIdleAnimatorToHorse() {
    // The mover is sent to where it already stands before the target is cleared. Update does
    // nothing without a target, so the last order towards the destination would otherwise remain.
    if (auto* mover = horseMover.Get()) mover->MoveToPosition(transform().position());
    followTarget = nullptr;
    auto& idle = gameObject().AddComponent<DisplayHorseAnimator>();
    idle.SetHorseToAnimate(GetComponentInChildren<engine::anim::Animator>(), 5, 12, false);
}

}
