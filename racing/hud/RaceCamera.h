#pragma once

#include "racing/flow/RaceCameraControl.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <vector>

// The race scene's main camera: it follows the local horse (or the leader while the player
// spectates) from its lane's offset without rising with jumps, looks at a point ahead of it,
// eases to a fixed transform (the podium) and goes back to its start after the results.
class RaceCamera : public engine::Behaviour, public RacingScripts::RaceCameraControl {
public:
    static constexpr float JUMP_DISTANCE = 20;
    static constexpr double EASE_TIME = 2.0;

    engine::Ref<engine::Transform> target;
    int laneNumber = 0;
    bool canFollowTarget = false;
    bool inRaceView = false;
    // Set in the scene: per lane, the camera's offset and the look-at point's shifts.
    std::vector<engine::Vector3> raceViewCameraPos;
    std::vector<float> targetLaneXoffset, targetLaneYOffset, targetLaneZOffset;
    engine::Vector3 victoryViewCameraPos;
    engine::Vector3 startPosition;
    engine::Vector3 offsetVector;
    engine::Vector3 targetPosition;
    engine::Vector3 currentVelocity;
    int followPlayerY = 0;  // 1: the target's height is followed
    float smoothTime = 0.5f;
    float lookSpeed = 2;
    float victoryViewForwardOFfset = -1;

    void SetTarget(engine::Transform& horse, int lane) override;
    void GoToRaceView() override;
    void GoToVictoryView() override;
    void SetCameraToTransform(engine::Transform& t) override;
    void TeleportToStart() override;
    bool InRaceView() const override { return inRaceView; }
    void SetToFollowTarget(engine::Transform& t);
    void HandleCameraXPosition();

    void Update() override;
    void LateUpdate() override;

    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
private:
    engine::Vector3 LaneOffset() const;
    static float LaneValue(const std::vector<float>& values, int lane);
    engine::Routine EaseTo(engine::Ref<engine::Transform> t);
};
