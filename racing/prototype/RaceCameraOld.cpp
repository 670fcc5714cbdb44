/*
 * Moves a rig and its pivot between two views. Start parks the rig, disabled, at the starting
 * transform, whose position goes to the rig and whose rotation goes to the pivot. GoToView either
 * disables the rig and puts it back, or starts LerpToPos, which glides over several frames and
 * enables the rig at the end. From then on the rig follows its own target, so SetAutoCamTarget
 * belongs before the glide.
 */
#include "racing/prototype/RaceCameraOld.h"

#include "racing/prototype/AutoFollowCameraRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void RaceCameraOld::Start() {
    if (!autoCam) autoCam = GetComponent<AutoFollowCameraRig>();
    AutoFollowCameraRig* rig = autoCam.Get();
    if (!rig) return;
    rig->SetEnabled(false);
    autoCamPivot = rig->transform().Find(PIVOT_NAME);
    if (const engine::Transform* start = startCamTransform.Get()) {
        rig->transform().SetPosition(start->position());
        if (auto* pivot = autoCamPivot.Get()) pivot->SetRotation(start->rotation());
    }
}

void RaceCameraOld::GoToView(RaceCameraView raceCameraView) {
    if (raceCameraView == RaceCameraView::RACING_VIEW) {
        // The glide is a routine of its own.
        StartCoroutine(LerpToPos(RaceCameraView::RACING_VIEW));
        return;
    }
    AutoFollowCameraRig* rig = autoCam.Get();
    if (!rig) return;
    rig->SetEnabled(false);
    const engine::Transform* start = startCamTransform.Get();
    if (auto* pivot = autoCamPivot.Get()) {
        if (start) pivot->SetRotation(start->rotation());
        pivot->SetPosition(engine::Vector3::zero);
    }
    if (start) rig->transform().SetPosition(start->position());
}

void RaceCameraOld::LerpToRacingView() { StartCoroutine(LerpToPos(RaceCameraView::RACING_VIEW)); }

void RaceCameraOld::SetAutoCamTarget(engine::Transform& target) {
    if (auto* rig = autoCam.Get()) rig->SetTarget(&target);
}

void RaceCameraOld::EnableAutoCam() {
    if (auto* rig = autoCam.Get()) rig->SetEnabled(true);
}

engine::Routine RaceCameraOld::LerpToPos(RaceCameraView raceCameraView) {
    AutoFollowCameraRig* rig = autoCam.Get();
    if (!rig) co_return;
    // The glide spans many frames and the rig may go away between them, so it is held by a Ref
    // that each pass tests again; the pivot is fetched anew for the same reason.
    engine::Ref<AutoFollowCameraRig> rigRef = rig;
    const engine::Vector3 rigStart = rig->transform().position();
    // Read once, so a target that moves during the glide is caught up only by the rig's own
    // following. With no target the rig stays put and just the pivot moves.
    const engine::Vector3 targetPosition = rig->target ? rig->target->position() : rigStart;
    engine::Transform* pivot = autoCamPivot.Get();
    const engine::Vector3 pivotStart = pivot ? pivot->localPosition() : engine::Vector3::zero;
    const engine::Quaternion pivotRotation = pivot ? pivot->rotation() : engine::Quaternion::identity;
    const engine::Quaternion pivotTarget = engine::Quaternion::Euler(pivotEuler);
    double elapsed = 0;
    // The test comes before the frame's time is added, so the last pass runs with p above 1: 0.4 s
    // frames over 1 s give 0.4, 0.8 and 1.2.
    while (elapsed <= LerpToRaceTransformTime && rigRef) {
        elapsed += engine::Time::Current().deltaTime();
        const float p = static_cast<float>(elapsed / LerpToRaceTransformTime);
        rigRef->transform().SetPosition(engine::Vector3::Lerp(rigStart, targetPosition, p));
        if (auto* live = autoCamPivot.Get()) {
            live->SetLocalPosition(engine::Vector3::Lerp(pivotStart, pivotOffset, p));
            live->SetRotation(engine::Quaternion::Lerp(pivotRotation, pivotTarget, p));
        }
        co_await engine::NextFrame{};
    }
    if (raceCameraView == RaceCameraView::RACING_VIEW && rigRef) rigRef->SetEnabled(true);
}

void RaceCameraOld::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("startCamTransform", startCamTransform);
}
