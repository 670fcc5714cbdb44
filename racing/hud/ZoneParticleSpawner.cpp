/*
 * Instantiates the particle template at the spawn transform on request, but drops the request
 * silently while spawning is switched off, the scale tween is not playing forward, or a reference
 * is absent.
 */
#include "racing/hud/ZoneParticleSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenScale.h"

namespace RacingScripts {

void ZoneParticleSpawner::Start() {
    // A tween bound in the scene wins; the one on this object is only the fallback.
    if (!tweenScale) tweenScale = GetComponent<engine::ui::TweenScale>();
}

void ZoneParticleSpawner::SpawnParticle() {
    const auto* tween = tweenScale.Get();
    const auto* at = zoneParticleSpawnTransform.Get();
    if (!canSpawnParticle || !tween || !tween->enabled() || !tween->playingForward() || !at || particleEffect.empty())
        return;
    runtime().GetTemplates().Instantiate(particleEffect, at->position(), engine::Quaternion::identity);
}

void ZoneParticleSpawner::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("particleEffect", particleEffect)
        .Need("zoneParticleSpawnTransform", zoneParticleSpawnTransform);
}

}
