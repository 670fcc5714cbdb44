/*
 * Reports quest horses entering the destination's trigger, until AllHorsesReachedDestination sets
 * the flag that silences it.
 */
#include "quests/story/FollowDestination.h"

#include "quests/story/FollowPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace QuillmoorGames::Stallwend::MainScene {

void FollowDestination::Start() {
    if (transform().childCount() > 0)
        particleEffect = transform().GetChild(0)->GetComponent<engine::render::ParticleSystem>();
}

void FollowDestination::OnTriggerEnter(engine::Collider* other) {
    // The tag alone is not enough: an object tagged NPC without a FollowPlayer raises nothing.
    if (allHorsesPresent || !other || !other->CompareTag(NPC_TAG)) return;
    if (auto* follower = other->GetComponent<FollowPlayer>()) DestinationReached.Raise(*this, *follower);
}

void FollowDestination::AllHorsesReachedDestination() {
    if (auto* effect = particleEffect.Get()) effect->Stop();
    allHorsesPresent = true;
}

}
