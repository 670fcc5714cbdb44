#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}
namespace engine::render {
class ParticleSystem;
}

namespace QuillmoorGames::Stallwend::MainScene {

class FollowPlayer;

// The marker of a follow quest's destination: reports each quest horse that enters its
// trigger volume until the runner says that all are there, then stops its particles.
class FollowDestination : public engine::Behaviour {
public:
    static constexpr const char* NPC_TAG = "NPC";

    engine::Event<FollowDestination&, FollowPlayer&> DestinationReached;
    engine::Ref<engine::render::ParticleSystem> particleEffect;
    bool allHorsesPresent = false;

    void AllHorsesReachedDestination();

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

}
