#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine::ui {
class TweenScale;
}

namespace RacingScripts {

// A particle burst on the zone banner while its scale tween plays forward (the scene binds
// what calls it).
class ZoneParticleSpawner : public engine::Behaviour {
public:
    std::string particleEffect;
    engine::Ref<engine::Transform> zoneParticleSpawnTransform;
    engine::Ref<engine::ui::TweenScale> tweenScale;
    bool canSpawnParticle = true;

    void SpawnParticle();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
    void Start() override;
};

}
