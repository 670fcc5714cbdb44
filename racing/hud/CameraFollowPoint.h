#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"

// The point on a race horse that the race camera follows.
class CameraFollowPoint : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> followPoint;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override {
        refs.Need("followPoint", followPoint);
    }
};
