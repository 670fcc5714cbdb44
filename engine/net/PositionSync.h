#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/net/Stream.h"

namespace engine::net {

// Streams its object's world position and rotation from the owner; on the other clients
// the object moves smoothly toward the last received pose. Observe it with the object's
// network view.
class PositionSync : public Behaviour, public StreamObserver {
public:
    // Share of the remaining distance covered per second (exponential smoothing).
    float smoothing = 10.0f;
    // Farther than this from the received pose, the object jumps there instead.
    float snapDistance = 10.0f;

    void OnSerializeView(Stream& stream) override;
    void Update() override;

    bool HasTarget() const { return hasTarget_; }
    Vector3 TargetPosition() const { return targetPosition_; }

private:
    Vector3 targetPosition_;
    Quaternion targetRotation_;
    bool hasTarget_ = false;
};

}
