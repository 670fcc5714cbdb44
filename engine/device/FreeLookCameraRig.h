#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::render {
class Camera;
}

namespace engine::device {

// A camera rig that follows a target: the rig object moves after the target, its first
// child is the pivot that tilts, and the camera sits below the pivot. A finger dragged over
// the screen orbits the rig around the target (turning the rig, tilting the pivot). Derived
// rigs replace the frame step or the follow step.
class FreeLookCameraRig : public Behaviour {
public:
    Ref<Transform> target;
    float followSpeed = 1;     // fraction of the way to the target per second
    float turnSpeed = 0.2f;    // degrees per pixel dragged
    float tiltMax = 75;        // degrees the pivot may tilt down
    float tiltMin = 45;        // degrees it may tilt up
    bool autoTargetPlayer = false;

    Transform* pivot() const { return pivot_.Get(); }
    render::Camera* cam() const { return cam_.Get(); }
    float lookAngle() const { return lookAngle_; }
    float tiltAngle() const { return tiltAngle_; }

    // Slot order: the start step, the follow step, setting the target, the creation step,
    // the frame step.
    void Start() override;
    virtual void FollowTarget(float deltaTime);
    virtual void SetTarget(Transform* newTarget);
    void Awake() override;
    void Update() override;
    // The follow step runs after the frame's updates, so the target has moved first.
    void LateUpdate() override;

protected:
    // Orbit by the primary touch's movement this frame.
    void HandleRotationMovement();

private:
    Ref<Transform> pivot_;
    Ref<render::Camera> cam_;
    float lookAngle_ = 0;
    float tiltAngle_ = 0;
};

}
