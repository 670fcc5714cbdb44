#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace QuillmoorGames::Stallwend {
class OversightModel;
}

namespace RacingScripts {

// Horse XP for distance run: once the race goes live, each stretch of more than about 1.41 units
// gives the selected horse the zone's share of a tick, at most one tick a frame.
class XpOnDistanceGainer : public engine::Behaviour {
public:
    engine::Ref<QuillmoorGames::Stallwend::OversightModel> oversightModel;
    int xpGainedPerTick = 1;
    int numSqrMagPerTick = 2;
    engine::Ref<engine::Transform> target;
    engine::Vector3 previousPosition;
    bool canGainXp = false;

    void SetNewTarget(engine::Transform& newTarget);
    void SetPreviousPositionToCurrentPosition();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;
    void Update() override;
};

}
