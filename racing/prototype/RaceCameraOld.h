#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

class AutoFollowCameraRig;

enum class RaceCameraView { STARTING_VIEW = 0, RACING_VIEW = 1 };

// An earlier race camera over an auto-follow rig: a fixed starting view, and a 1 s glide of
// the rig and its pivot into the racing view, after which the rig follows by itself.
class RaceCameraOld : public engine::Behaviour {
public:
    static constexpr const char* PIVOT_NAME = "Pivot";

    engine::Ref<AutoFollowCameraRig> autoCam;
    engine::Ref<engine::Transform> startCamTransform;
    float LerpToRaceTransformTime = 1;
    engine::Ref<engine::Transform> autoCamPivot;
    engine::Vector3 pivotOffset;
    engine::Vector3 pivotEuler;

    AutoFollowCameraRig* AutoCam() const { return autoCam.Get(); }
    float LerpToRacePivotPosTime() const { return LerpToRaceTransformTime; }

    void GoToView(RaceCameraView raceCameraView);
    void SetAutoCamTarget(engine::Transform& target);
    void EnableAutoCam();
    engine::Routine LerpToPos(RaceCameraView raceCameraView);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
    void Start() override;

private:
    void LerpToRacingView();
};
