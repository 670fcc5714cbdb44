#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UITouchHandler.h"

#include <string>
#include <vector>

namespace engine::device {
class TouchCameraController;
}

namespace QuillmoorGames::Stallwend::MainScene {

class FarmPlot;
class HorseMovement;

// Drives the main scene's map camera, beside the touch camera controller on the object
// tagged "MainCamera": it keeps the player's horse in view (running ahead of it as it speeds
// up), glides to a target and reports the arrival, and turns the taps on the map that no
// widget took into moves of the player's horse or into the interaction of the tappable
// object hit. In tap navigation the map can be dragged and zoomed and a tap sends the horse;
// in joystick style the touch camera is off and a held finger steers the horse.
class MainViewNavigator : public engine::Behaviour, public engine::ui::UITouchHandler {
public:
    static constexpr float SMOOTH_TIME = 0.4f;
    static constexpr float REACHED_POS_THRESHOLD = 0.4f;
    static constexpr float MAX_RAYCAST_DIST = 100.0f;
    // Seconds a held finger waits between markers.
    static constexpr double MOVE_EFFECT_INTERVAL = 0.1;
    // The slack below the lower z bound within which the horse still counts as on the map.
    static constexpr float LOWER_Z_SLACK = 3.0f;

    std::string moveToParticleEffect;
    int raycastLayerMask = 0;
    // Layers whose objects a tap takes as the ground they stand on (the story quests' finds,
    // horses and marker): the horse rides there, and nothing behind them is tapped.
    int groundLikeLayerMask = 0;
    engine::Ref<engine::Transform> farmSpawnParent;
    engine::Event<> ReachedPosition;
    engine::Plane groundPlane;
    engine::Vector3 cameraOffset;
    engine::Vector3 velocity;
    engine::Ref<engine::Transform> targetTransform;
    engine::Vector3 targetPosition;
    bool followingHorse = true;
    engine::Ref<FarmPlot> farmToOpen;
    float previousSpeedFollowMult = 0.0f;
    engine::Ref<engine::device::TouchCameraController> mtCamera;
    bool canStopDrag = true;
    bool canInteract = true;
    bool movingToPoint = false;
    bool canSpawnMoveEffect = true;
    bool canPlayTapSound = true;

    HorseMovement* PlayerHorse() const { return playerHorse.Get(); }
    // The first horse of the scene is framed at once; a later one (another horse picked) is
    // followed from where the camera stands.
    void SetPlayerHorse(HorseMovement* horse);
    bool MovingToTarget() const { return movingToTarget; }
    // A glide to a farm whose panel opens on arrival is under way.
    bool GlidingToFarm() const { return farmArrival.Active(); }

    void MoveToLookAt(engine::Transform& target);
    void LookAtImmediately(engine::Transform& target);
    bool HorseWithinMainViewBounds() const;
    void ToggleTouchCam(bool enabled);
    void FollowHorse() { followingHorse = true; }
    FarmPlot* FindNearestFarm() const;
    FarmPlot* FindLowestLevelFarm() const;
    void MoveToFarm(FarmPlot* farm);
    void MoveToNearestFarm() { MoveToFarm(FindNearestFarm()); }
    FarmPlot* MoveToLowestLevelFarm();
    // Where the main camera's ray through the viewport point (0 to 1) meets the ground plane.
    engine::Vector3 GetWorldPosAtScreenPoint(engine::Vector3 screenPos) const;
    // A tap, press or hold: interacts with what the ray hits, or sends the horse there.
    void HandleTap();

    // What falls through the UI.
    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnDragStart() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::vector<FarmPlot*> FarmCandidates() const;
    void SpawnMoveToEffect(engine::Vector3 position);
    void OpenFarmOnArrival();
    engine::Routine AllowMoveEffectAgain();
    void MoveCamera(float dt);
    static bool PrimaryPointerReleased();

    engine::Ref<HorseMovement> playerHorse;
    bool movingToTarget = false;
    // cameraOffset is measured at the scene's start; a horse set before waits for it.
    bool offsetMeasured = false;
    engine::Subscription farmArrival;
};

}
