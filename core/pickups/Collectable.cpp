/*
 * Runs a pickup through its life: the local player's touch marks it collected, tells the
 * subscribers, plays effect and sound and pops it out, and reuse clears the mark and pops it in.
 * The pop state is held in two bools that are copied to the animator when there is one.
 * Subscribers are dropped at each pickup, so they have to subscribe again after a reuse.
 */
#include "core/pickups/Collectable.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Collider.h"

namespace RacingScripts {

using QuillmoorGames::Stallwend::SoundManager;

void Collectable::Awake() {
    if (transform().childCount() > 0) anim = transform().GetChild(0)->GetComponent<engine::anim::Animator>();
    lerpPosition = transform().position();
}

bool Collectable::IsLocalPlayer(const engine::Collider& other) {
    if (!other.CompareTag(PLAYER_TAG)) return false;
    // The horse's view may sit on a parent of the collider's object.
    const auto* view = other.GetComponentInParent<engine::net::NetworkView>(true);
    return view && view->isMine();
}

void Collectable::OnTriggerEnter(engine::Collider* other) {
    if (collected || !other || !IsLocalPlayer(*other)) return;
    // Set before the event is raised, so a touch that arrives while the subscribers run is turned
    // away.
    collected = true;
    onCollectableHit.Raise(*this);
    // Read after the subscribers have run; effect and sound share this one point.
    const engine::Vector3 at = transform().position();
    if (!collectParticlePrefab.empty()) {
        if (engine::GameObject* effect =
                runtime().GetTemplates().Instantiate(collectParticlePrefab, at, engine::Quaternion::identity))
            Destroy(*effect, COLLECT_EFFECT_LIFETIME);
    }
    StopAllCoroutines();
    onCollectableHit.Clear();
    isLerping = false;
    PopOut();
    if (SoundManager* sound = SoundManager::Instance(); sound && collectSound) sound->PlayClipAtPoint(collectSound, at);
}

void Collectable::OnObjectReuse() {
    collected = false;
    PopIn();
    // PopIn does not lower this flag, so it is done here and UpdateAnimator then sends both;
    // otherwise the pop-out of the last life would still be set.
    canPopOut = false;
    startPosition = transform().localPosition();
    isLerping = false;
    UpdateAnimator();
}

void Collectable::PopIn() {
    canPopIn = true;
    if (auto* animator = anim.Get()) animator->SetBool(POP_IN_PARAM, true);
    canRotate = true;
}

void Collectable::PopOut() {
    canPopIn = false;
    canPopOut = true;
    UpdateAnimator();
}

void Collectable::UpdateAnimator() {
    auto* animator = anim.Get();
    if (!animator) return;
    animator->SetBool(POP_IN_PARAM, canPopIn);
    animator->SetBool(POP_OUT_PARAM, canPopOut);
}

void Collectable::DrawToTarget(const engine::Transform& target, float drawSpeed) {
    // A fraction of the distance left, not a speed: at 0.25 a pickup 8 units from a still target
    // moves 2, then 1.5 of the remaining 6.
    transform().SetPosition(engine::Vector3::Lerp(transform().position(), target.position(), drawSpeed));
}

void Collectable::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    // The animator the pickup takes from its first child when it wakes.
    const engine::Transform* model = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    refs.Need("anim", model && model->GetComponent<engine::anim::Animator>())
        .NeedTemplate("collectParticlePrefab", collectParticlePrefab)
        .Need("collectSound", collectSound);
}

}
