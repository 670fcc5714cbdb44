#pragma once

namespace engine {
class Transform;
}

namespace RacingScripts {

// The race camera as the race flow directs it (found by type when the scene starts).
class RaceCameraControl {
public:
    virtual ~RaceCameraControl() = default;
    // Follow a horse (its camera follow point) from the offset of its lane.
    virtual void SetTarget(engine::Transform& horse, int laneNumber) = 0;
    virtual void GoToRaceView() = 0;
    virtual void GoToVictoryView() = 0;
    // Stop following and ease to a fixed transform (the podium camera) over 2 s.
    virtual void SetCameraToTransform(engine::Transform& t) = 0;
    virtual void TeleportToStart() = 0;
    // Whether the camera is in its race view (a spectator's camera goes back to it).
    virtual bool InRaceView() const = 0;
};

}
