#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The point on a race horse that the race camera follows.
class CameraFollowPoint : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> followPoint;
};
