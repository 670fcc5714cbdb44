#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace engine::device {
class TouchCameraController;
}

namespace QuillmoorGames::Stallwend::MainScene {

class Stable;
class StablesUI;

// The camera of the stables view, beside the touch camera controller on its object: the
// player drags it along the row of twenty stable places; at rest it eases onto the nearest
// place and the view shows that place's panels; a glide sends it to one stable with touch
// input off. The whole rig is inactive while the view is closed.
class StablesCamera : public engine::Behaviour {
public:
    static constexpr float SMOOTH_TIME = 0.3f;
    static constexpr float REACHED_POS_THRESHOLD = 0.4f;
    static constexpr float SNAPPED_DISTANCE = 0.01f;
    static constexpr int PLACES = 20;

    // The row of the 20 places, in slot order; a place holds its stable object when owned.
    engine::Ref<engine::Transform> stableSpawnsParent;
    float speed = 10;
    engine::Vector3 nearestStablePosition;
    float distanceBetweenStables = 0;
    engine::Vector3 offsetFromStableSpawnPos;
    float frustumWidth = 0;
    engine::Vector3 velocity;
    engine::Vector3 targetPosition;
    bool movingToSpecificStable = false;

    // Raised when a glide is sent off, and on every frame of a snap onto the nearest place.
    engine::Event<> CameraSnapped;

    // The stable the camera rests on or moves to; none in front of an empty place.
    Stable* NearestStable() const { return nearestStable.Get(); }
    engine::device::TouchCameraController* touchCamera() const { return mtCamera.Get(); }

    // Jumps in front of that slot's place. A slot outside 0..19 is ignored.
    void SetCameraPosition(int stableIndex);
    // Glides to that slot's place with touch input off. A slot outside 0..19 is ignored.
    void MoveToStable(int stableIndex);
    // When enabled and not gliding: the nearest place again, its timer and horse panels, and
    // the drag's far boundary.
    void Refresh();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Transform* Place(int index) const;
    float CalculateFrustumWidth() const;
    void UpdateNearestStable();
    void UpdateUIForStable(engine::Transform& place);
    void UpdateTimeDelayDisplay();
    void UpdateHorseUIDisplay();
    void UpdateCameraBoundaries();
    // At rest in front of a stable, with the camera's object active.
    bool CanShowPanels() const;

    engine::Ref<Stable> nearestStable;
    engine::Ref<engine::device::TouchCameraController> mtCamera;
    engine::Ref<StablesUI> stablesUI;
};

}
