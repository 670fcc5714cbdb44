/*
 * Moves the map camera and turns taps into either an object's interaction or a move of the
 * player's horse. A move also switches the camera to following the horse, and LateUpdate carries
 * that out frame by frame. A glide to a target takes precedence over following and raises
 * ReachedPosition on arrival, which is how a farm plot gets opened once the camera is there.
 * Camera positions are built from an offset measured in Start, so framing has to wait for that
 * measurement.
 */
#include "mainscene/map/MainViewNavigator.h"

#include "core/labels/SettingsController.h"
#include "mainscene/map/FarmPlot.h"
#include "mainscene/map/MoveMarker.h"
#include "mainscene/map/TapRay.h"
#include "mainscene/world/HorseMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/TouchCameraController.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEvents.h"

#include <algorithm>
#include <limits>

namespace QuillmoorGames::Stallwend::MainScene {

using engine::Vector3;

void MainViewNavigator::Start() {
    groundPlane = engine::Plane(Vector3::up, 0.0f);
    // Every later camera position is a ground point plus this, so that point sits at the
    // centre of the view.
    cameraOffset = transform().position() - GetWorldPosAtScreenPoint(Vector3(0.5f, 0.5f, 0));
    // A horse assigned before this point could not be framed by SetPlayerHorse, as the offset was
    // still unknown; the next line frames it instead.
    offsetMeasured = true;
    if (auto* horse = playerHorse.Get()) LookAtImmediately(horse->transform());
    mtCamera = GetComponent<engine::device::TouchCameraController>();
    engine::ui::UIEvents::Current().SetFallThrough(&gameObject());
    if (auto* touch = mtCamera.Get()) touch->SetEnabled(SettingsController::Of(runtime()).StandardNavigationEnabled());
    // Tied to this component, so a navigator of an earlier main scene no longer hears it.
    Listen(SettingsController::Of(runtime()).NavigationTypeChanged(),
           [this](bool enabled) { ToggleTouchCam(enabled); });
}

void MainViewNavigator::SetPlayerHorse(HorseMovement* horse) {
    // Has to be read before the assignment below, which would make every horse look like a later
    // one.
    const bool first = !playerHorse;
    playerHorse = horse;
    // The scene's first horse is framed at once rather than glided to: a panel that opens on
    // arrival (the quest log after a race) switches the navigator off before a glide gets there.
    if (first && horse && offsetMeasured) LookAtImmediately(horse->transform());
}

void MainViewNavigator::OnEnable() { engine::ui::UIEvents::Current().SetFallThrough(&gameObject()); }

void MainViewNavigator::OnDisable() { engine::ui::UIEvents::Current().ClearFallThrough(gameObject()); }

// With standard navigation off, a held pointer repeats the tap each frame, so the horse keeps
// heading for the point under it. The release is checked after HandleTap because HandleTap sets
// movingToPoint again; the other way round, the hold would outlast the release.
void MainViewNavigator::LateUpdate() {
    MoveCamera(static_cast<float>(engine::Time::Current().deltaTime()));
    if (movingToPoint && !SettingsController::Of(runtime()).StandardNavigationEnabled()) {
        HandleTap();
        if (PrimaryPointerReleased()) movingToPoint = false;
    }
}

void MainViewNavigator::MoveCamera(float dt) {
    if (movingToTarget) {
        // The target is read again each frame, so a moving one is tracked; if it is gone, the
        // glide ends at its last known position.
        if (const auto* target = targetTransform.Get()) targetPosition = target->position() + cameraOffset;
        const Vector3 next = Vector3::SmoothDamp(transform().position(), targetPosition, velocity, SMOOTH_TIME,
                                                 engine::Mathf::Infinity, dt);
        transform().SetPosition(next);
        if (Vector3::Distance(next, targetPosition) < REACHED_POS_THRESHOLD) {
            // Cleared before the event is raised, so that a handler may start another glide
            // without having it cancelled here.
            movingToTarget = false;
            ReachedPosition.Raise();
        }
        return;
    }
    const HorseMovement* horse = playerHorse.Get();
    if (!followingHorse || !horse) return;
    // The camera runs ahead of the horse by its share of the gallop's top speed, measured
    // on the ground as the view shows it at the current zoom.
    previousSpeedFollowMult = engine::Mathf::LerpUnclamped(
        previousSpeedFollowMult, horse->GetSpeed() / HorseMovement::GALLOP_TOP_SPEED, engine::Mathf::Min(dt * 3, 1.0f));
    const auto* touch = mtCamera.Get();
    const float zoom = touch ? touch->zoomFactor() : 1.0f;
    const engine::Transform& at = horse->transform();
    // The lead eases towards the speed share by three times dt per frame, capped at the full step:
    // at dt 0.02 it covers 6% of the gap. At half the top speed and a zoom factor of 2 it settles
    // at 0.5 * 2 = 1 unit ahead.
    targetPosition = at.position() + cameraOffset + at.forward() * (previousSpeedFollowMult * zoom);
    transform().SetPosition(
        Vector3::SmoothDamp(transform().position(), targetPosition, velocity, SMOOTH_TIME, engine::Mathf::Infinity, dt));
}

// With no touch present the left mouse button decides. A canceled touch counts as released too,
// otherwise the hold would go on steering.
bool MainViewNavigator::PrimaryPointerReleased() {
    const engine::input::Input& input = engine::input::Input::Current();
    if (input.touchCount() == 0) return !input.GetMouseButton(0);
    const auto phase = input.GetTouch(0).phase;
    return phase == engine::input::TouchPhase::Ended || phase == engine::input::TouchPhase::Canceled;
}

// The first hit decides what the tap means: a tappable object gets its interaction and the horse
// stays as it is, while any other hit becomes the horse's destination. A ray that hits nothing
// changes no state.
void MainViewNavigator::HandleTap() {
    const auto hits = TapRay::CastAll(MAX_RAYCAST_DIST, raycastLayerMask | groundLikeLayerMask);
    if (hits.empty() || !hits.front().collider) return;
    engine::RaycastHit hit = hits.front();
    auto* tappable = hit.collider->GetComponent<MainViewInteractable>();
    // Tests the bit of the collider's layer in the mask: layer 8 with mask 256 gives (256 >> 8) &
    // 1 = 1, a match.
    const auto groundLike = [this](const engine::RaycastHit& h) {
        return ((groundLikeLayerMask >> h.collider->gameObject().layer()) & 1) != 0;
    };
    if (groundLike(hit)) {
        // Where the ray meets the ground beyond, past whatever tappable stands behind.
        tappable = nullptr;
        const auto ground = std::find_if(hits.begin(), hits.end(), [&](const engine::RaycastHit& h) {
            return h.collider && !groundLike(h) && !h.collider->GetComponent<MainViewInteractable>();
        });
        // Without such ground behind it, the point on the ground-like collider itself remains the
        // destination.
        if (ground != hits.end()) hit = *ground;
    }
    // In joystick style a hold that sweeps over a tappable object keeps steering the horse.
    if (tappable && canInteract && (SettingsController::Of(runtime()).StandardNavigationEnabled() || !movingToPoint)) {
        tappable->OnInteraction();
        return;
    }
    if (auto* horse = playerHorse.Get()) horse->MoveToPosition(hit.point);
    if (canSpawnMoveEffect) {
        SpawnMoveToEffect(hit.point);
        // A held finger shows at most one marker every 0.1 s.
        if (movingToPoint) {
            canSpawnMoveEffect = false;
            StartCoroutine(AllowMoveEffectAgain());
        }
    }
    // Following resumes here after a drag has stopped it; a glide still under way finishes first,
    // since MoveCamera handles that before following.
    followingHorse = true;
    movingToPoint = true;
}

engine::Routine MainViewNavigator::AllowMoveEffectAgain() {
    co_await engine::WaitForSeconds{MOVE_EFFECT_INTERVAL};
    canSpawnMoveEffect = true;
}

void MainViewNavigator::SpawnMoveToEffect(Vector3 position) {
    MoveMarker::Show(moveToParticleEffect, position + Vector3::up * 0.5f, canPlayTapSound);
}

// The navigation style picks the event: standard navigation acts on the finished click, the other
// style already on the press, so that holding can steer. One gesture therefore does not run
// HandleTap from both handlers.
void MainViewNavigator::OnPress(bool pressed) {
    if (pressed && !SettingsController::Of(runtime()).StandardNavigationEnabled()) HandleTap();
}

void MainViewNavigator::OnClick() {
    canPlayTapSound = true;
    if (SettingsController::Of(runtime()).StandardNavigationEnabled()) HandleTap();
}

void MainViewNavigator::OnDragStart() {
    if (!canStopDrag) return;
    followingHorse = false;
    movingToTarget = false;
    // A pending arrival (the shell's close-up view, a farm glide) is abandoned.
    ReachedPosition.Clear();
}

// Only sets the goal; MoveCamera does the gliding over the following frames and raises
// ReachedPosition at the end.
void MainViewNavigator::MoveToLookAt(engine::Transform& target) {
    targetTransform = target;
    targetPosition = target.position() + cameraOffset;
    movingToTarget = true;
}

void MainViewNavigator::LookAtImmediately(engine::Transform& target) {
    transform().SetPosition(target.position() + cameraOffset);
}

// Answers true when the horse or the touch controller is absent. The boundaries are
// two-dimensional, so their y is compared with the world's z, and the lower z edge is widened by
// LOWER_Z_SLACK.
bool MainViewNavigator::HorseWithinMainViewBounds() const {
    const HorseMovement* horse = playerHorse.Get();
    const auto* touch = mtCamera.Get();
    if (!horse || !touch) return true;
    const Vector3 at = horse->transform().position();
    const auto& min = touch->boundaryMin;
    const auto& max = touch->boundaryMax;
    return min.x < at.x && at.x < max.x && min.y - LOWER_Z_SLACK < at.z && at.z < max.y;
}

void MainViewNavigator::ToggleTouchCam(bool enabled) {
    if (auto* touch = mtCamera.Get()) touch->SetEnabled(enabled);
    // Ends a hold begun under the previous style, so LateUpdate does not go on steering from it.
    movingToPoint = false;
}

std::vector<FarmPlot*> MainViewNavigator::FarmCandidates() const {
    std::vector<FarmPlot*> farms;
    const engine::Transform* parent = farmSpawnParent.Get();
    if (!parent) return farms;
    for (int i = 0; i < parent->childCount(); ++i) {
        const engine::Transform* holder = parent->GetChild(i);
        // A plot is looked for only on the first child of each holder, so an empty holder has to
        // be passed over before GetChild(0).
        if (holder->childCount() == 0) continue;
        if (auto* farm = holder->GetChild(0)->gameObject().GetComponent<FarmPlot>()) farms.push_back(farm);
    }
    return farms;
}

namespace {

engine::Transform& TransformOf(const FarmPlot& farm) {
    // FarmPlot does not derive from Component, so this casts across to the other base of the
    // concrete class; a plot that is no component would throw std::bad_cast.
    return dynamic_cast<const engine::Component&>(farm).transform();
}

}

FarmPlot* MainViewNavigator::FindNearestFarm() const {
    FarmPlot* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (FarmPlot* farm : FarmCandidates()) {
        // Strictly nearer: on a tie the earlier plot stays.
        const float d = Vector3::Distance(transform().position(), TransformOf(*farm).position());
        if (d < bestDistance) {
            best = farm;
            bestDistance = d;
        }
    }
    return best;
}

// On equal levels the earlier plot stays: levels 3, 1, 1 give the second. Null when there are no
// plots, which MoveToFarm accepts and ignores.
FarmPlot* MainViewNavigator::FindLowestLevelFarm() const {
    FarmPlot* best = nullptr;
    for (FarmPlot* farm : FarmCandidates())
        if (!best || farm->Level() < best->Level()) best = farm;
    return best;
}

void MainViewNavigator::MoveToFarm(FarmPlot* farm) {
    if (!farm) return;
    farmToOpen = farm;
    MoveToLookAt(TransformOf(*farm));
    farmArrival = ReachedPosition.Subscribe([this] { OpenFarmOnArrival(); });
    // A drag cannot abandon this glide.
    canStopDrag = false;
}

FarmPlot* MainViewNavigator::MoveToLowestLevelFarm() {
    FarmPlot* farm = FindLowestLevelFarm();
    MoveToFarm(farm);
    return farm;
}

void MainViewNavigator::OpenFarmOnArrival() {
    if (auto* farm = farmToOpen.Get()) farm->OnInteraction();
    // Dropping the subscription keeps later glides from opening this farm again. This and the drag
    // release below happen even if the plot has vanished during the glide.
    farmArrival.Reset();
    canStopDrag = true;
}

// Takes viewport coordinates, where 0.5, 0.5 is the centre, not pixels. Without a main camera, or
// when the ray misses the ground plane, the result is the world origin.
Vector3 MainViewNavigator::GetWorldPosAtScreenPoint(Vector3 screenPos) const {
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (!camera) return Vector3::zero;
    const engine::Ray ray = camera->ViewportPointToRay(screenPos);
    float enter = 0;
    return groundPlane.Raycast(ray, enter) ? ray.GetPoint(enter) : Vector3::zero;
}

void MainViewNavigator::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("moveToParticleEffect", moveToParticleEffect).Need("farmSpawnParent", farmSpawnParent)
        .Need("raycastLayerMask", raycastLayerMask != 0);
}

}
