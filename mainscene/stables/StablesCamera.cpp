/*
 * Moves the camera along the row of stables and shows the panels that suit the stable in front of
 * it. LateUpdate has three modes, tried in order: travel to a requested stable, follow the
 * player's drag, or settle on the nearest place. All of them share nearestStable and
 * nearestStablePosition, which UpdateUIForStable sets for the panels and the settling step to use.
 * Awake must run before any positioning, because it measures the camera's offset from a place.
 */
#include "mainscene/stables/StablesCamera.h"

#include "core/hub/StableSlots.h"
#include "mainscene/stables/Stable.h"
#include "mainscene/stables/StablesUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Time.h"
#include "engine/device/TouchCameraController.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <limits>
#include <optional>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {
Stable* StableAt(const engine::Transform& place) {
    return place.childCount() > 0 ? place.GetChild(0)->GetComponent<Stable>() : nullptr;
}
}

engine::Transform* StablesCamera::Place(int index) const {
    engine::Transform* row = stableSpawnsParent.Get();
    if (!row || index < 0 || index >= row->childCount()) return nullptr;
    return row->GetChild(index);
}

void StablesCamera::Awake() {
    mtCamera = GetComponent<engine::device::TouchCameraController>();
    stablesUI = engine::Object::FindObjectOfType<StablesUI>();
    engine::Transform* first = Place(0);
    engine::Transform* second = Place(1);
    if (!first) return;
    if (second) distanceBetweenStables = second->position().x - first->position().x;
    const engine::Vector3 at = transform().position();
    // The scene's starting view sets height and depth, while x is 0 so that the camera centres on
    // a place. With the camera at (3, 5, -10) and the first place at (0, 1, 2) the offset is (0,
    // 4, -12), and a place at (8, 1, 2) is viewed from (8, 5, -10).
    offsetFromStableSpawnPos = engine::Vector3(0, at.y - first->position().y, at.z - first->position().z);
    nearestStablePosition = at;
    frustumWidth = CalculateFrustumWidth();
    if (auto* touch = mtCamera.Get()) touch->boundaryMin.x = at.x - frustumWidth / 2;
}

float StablesCamera::CalculateFrustumWidth() const {
    const auto* camera = GetComponent<engine::render::Camera>();
    const auto* touch = mtCamera.Get();
    if (!camera || !touch) return 0;
    // The visible width at the farthest zoom: a field of view of 60 degrees, a distance of 10 and
    // an aspect of 2 give 2 * 10 * 0.577 * 2, about 23.1.
    return 2 * touch->camZoomMax * std::tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * camera->aspect();
}

void StablesCamera::LateUpdate() {
    auto* touch = mtCamera.Get();
    engine::Transform& t = transform();
    const float dt = static_cast<float>(engine::Time::Current().deltaTime());
    if (movingToSpecificStable) {
        // The velocity member carries the speed from frame to frame; infinity means no speed
        // limit.
        t.SetPosition(engine::Vector3::SmoothDamp(t.position(), targetPosition, velocity, SMOOTH_TIME,
                                                  std::numeric_limits<float>::infinity(), dt));
        if (engine::Vector3::Distance(t.position(), targetPosition) < REACHED_POS_THRESHOLD) {
            movingToSpecificStable = false;
            if (touch) touch->SetEnabled(true);
            UpdateNearestStable();
        }
        return;
    }
    if (touch && (touch->isDragging() || touch->scrollVelocity().sqrMagnitude() > 0)) {
        UpdateNearestStable();
        if (auto* ui = stablesUI.Get()) {
            ui->HideTimeDelay();
            ui->HideHorseUI();
        }
        return;
    }
    if (engine::Vector3::Distance(t.position(), nearestStablePosition) > SNAPPED_DISTANCE) {
        // Each step covers a share of the gap that is left, so the approach slows down and the
        // distance test above is what ends it. CameraSnapped goes out on every such frame, not
        // once per stop.
        t.SetPosition(engine::Vector3::Lerp(t.position(), nearestStablePosition, dt * speed));
        CameraSnapped.Raise();
    }
    UpdateTimeDelayDisplay();
    UpdateHorseUIDisplay();
}

void StablesCamera::UpdateNearestStable() {
    engine::Transform* row = stableSpawnsParent.Get();
    if (!row || row->childCount() == 0) return;
    const engine::Vector3 at = transform().position();
    engine::Transform* nearest = row->GetChild(0);
    float best = engine::Vector3::Distance(at, nearest->position());
    for (int i = 1; i < row->childCount(); ++i) {
        engine::Transform* place = row->GetChild(i);
        const float d = engine::Vector3::Distance(at, place->position());
        // Empty places compete too, which is how the buy button comes up. On a tie the lower index
        // wins.
        if (d < best) {
            best = d;
            nearest = place;
        }
    }
    UpdateUIForStable(*nearest);
}

void StablesCamera::UpdateUIForStable(engine::Transform& place) {
    Stable* stable = StableAt(place);
    nearestStable = stable;
    nearestStablePosition = place.position() + offsetFromStableSpawnPos;
    StablesUI* ui = stablesUI.Get();
    if (!ui) return;
    if (!stable) {
        ui->ShowBuyStableButton();
        ui->HideStableLevel();
        ui->HideUpgradeStableButton();
        // Hidden here because UpdateTimeDelayDisplay does nothing when there is no stable.
        ui->HideTimeDelay();
        return;
    }
    ui->ShowStableLevel();
    ui->HideBuyStableButton();
    if (stable->IsUpgrading || stable->IsAddingHorse || !stable->CanUpgrade)
        ui->HideUpgradeStableButton();
    else
        ui->ShowUpgradeStableButton();
}

bool StablesCamera::CanShowPanels() const { return nearestStable && gameObject().activeInHierarchy() && stablesUI; }

void StablesCamera::UpdateTimeDelayDisplay() {
    if (!CanShowPanels()) return;
    if (nearestStable->IsUpgrading || nearestStable->IsAddingHorse)
        stablesUI->ShowTimeDelay();
    else
        stablesUI->HideTimeDelay();
}

void StablesCamera::UpdateHorseUIDisplay() {
    if (!CanShowPanels()) return;
    if (nearestStable->HasHorse)
        stablesUI->ShowHorseUI();
    else
        stablesUI->HideHorseUI();
}

void StablesCamera::UpdateCameraBoundaries() {
    engine::Transform* row = stableSpawnsParent.Get();
    auto* touch = mtCamera.Get();
    if (!row || !touch) return;
    std::optional<float> firstEmpty;
    for (int i = 0; i < row->childCount(); ++i) {
        engine::Transform* place = row->GetChild(i);
        if (StableAt(*place)) continue;
        // The leftmost empty place sets the limit, so the player can drag just far enough to see
        // the next stable to buy. If it stands at 8 and the view is 10 wide, the limit is 8 + 5 +
        // 0.1 = 13.1.
        const float x = place->position().x;
        if (!firstEmpty || x < *firstEmpty) firstEmpty = x;
    }
    // With every place built nothing limits the drag; the snap brings the camera back.
    touch->boundaryMax.x = firstEmpty ? *firstEmpty + frustumWidth / 2 + 0.1f : std::numeric_limits<float>::max();
}

void StablesCamera::Refresh() {
    // During a move the update can be left out, since arrival looks up the nearest stable again.
    if (!isActiveAndEnabled() || movingToSpecificStable) return;
    UpdateNearestStable();
    UpdateTimeDelayDisplay();
    // A rebuilt stable has a new display horse: the horse panel is filled again with it.
    UpdateHorseUIDisplay();
    UpdateCameraBoundaries();
}

void StablesCamera::SetCameraPosition(int stableIndex) {
    if (!IsStableSlot(stableIndex)) return;
    engine::Transform* place = Place(stableIndex);
    if (!place) return;
    nearestStablePosition = place->position() + offsetFromStableSpawnPos;
    // Position and snap target are made equal, so LateUpdate finds no gap to close. No panel is
    // touched here.
    transform().SetPosition(nearestStablePosition);
    nearestStable = StableAt(*place);
}

void StablesCamera::MoveToStable(int stableIndex) {
    if (!IsStableSlot(stableIndex)) return;
    engine::Transform* place = Place(stableIndex);
    if (!place) return;
    // Touch stays off so that a drag cannot pull against the move; LateUpdate turns it on again on
    // arrival.
    if (auto* touch = mtCamera.Get()) touch->SetEnabled(false);
    targetPosition = place->position() + offsetFromStableSpawnPos;
    movingToSpecificStable = true;
    UpdateUIForStable(*place);
    CameraSnapped.Raise();
}

void StablesCamera::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("stableSpawnsParent", stableSpawnsParent);
}

}
