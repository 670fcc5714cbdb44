#pragma once

#include "engine/device/FreeLookCameraRig.h"

// The old race camera's rig: it follows its target and turns to the target's heading by
// itself, with no finger orbit.
class AutoFollowCameraRig : public engine::device::FreeLookCameraRig {
public:
    float turnFollowSpeed = 1;  // fraction of the way to the target's heading per second

    void FollowTarget(float deltaTime) override;
    void Update() override {}
};
