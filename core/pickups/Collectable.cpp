#include "core/pickups/Collectable.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Collider.h"

namespace RacingScripts {

// Only the local player's own horse takes a pickup; a copy of another player's horse passing
// through it changes nothing here.
void Collectable::OnTriggerEnter(engine::Collider* other) {
    if (collected || !other || other->gameObject().tag != PLAYER_TAG) return;
    const auto* view = other->gameObject().GetComponentInParent<engine::net::NetworkView>();
    if (!view || !view->isMine()) return;
    collected = true;
    onCollectableHit.Raise(*this);
    onCollectableHit.Clear();
    StopAllCoroutines();
    if (transform().childCount() > 0)
        if (auto* anim = transform().GetChild(0)->gameObject().GetComponent<engine::anim::Animator>()) {
            anim->SetBool("canPopIn", false);
            anim->SetBool("canPopOut", true);
        }
}

}
