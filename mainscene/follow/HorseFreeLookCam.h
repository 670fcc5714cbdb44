#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/device/FreeLookCameraRig.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UITouchHandler.h"

#include <string>

namespace QuillmoorGames::Stallwend::MainScene {

class HorseMovement;

// The close-up follow camera of the follow view (the rig template "HorseFollowCamera"; its
// camera, tagged "MainCamera", serves as the main camera while the map camera is off). With
// the own horse it trails it and rises with its speed, and taps and holds steer it; with
// another player's horse drags orbit the camera and taps move nothing. There is one rig at a
// time: a rig made while another lives removes the old one.
class HorseFreeLookCam : public engine::device::FreeLookCameraRig, public engine::ui::UITouchHandler {
public:
    static constexpr const char* TEMPLATE = "HorseFollowCamera";
    static constexpr float MAX_RAYCAST_DIST = 100.0f;
    static constexpr double MOVE_EFFECT_INTERVAL = 0.1;
    // The speed that counts as the full follow factor, and the camera's top rise over it.
    static constexpr float FOLLOW_SPEED_SCALE = 6.0f;
    static constexpr float MAX_CAMERA_RISE = 10.0f;
    // The pitch a swing toward a tapped point ends at.
    static constexpr float SWING_PITCH = 30.0f;

    std::string moveToParticleEffect;
    bool handleInput = false;
    float maxFarmInteractDistance = 12.0f;
    float previousSpeedFollowMult = 0.0f;
    float cameraLerpTime = 1.5f;
    engine::Event<> HorseFollowTargetGone;
    int layerMask = 0;
    int layerMaskValue = 0;
    bool movingToPoint = false;
    bool canSpawnMoveEffect = true;
    bool canPlayTapSound = true;

    HorseMovement* PlayerHorse() const { return playerHorse.Get(); }
    void SetPlayerHorse(HorseMovement* horse);

    // Taps that no widget took, while the rig is enabled.
    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnDragStart() override { handleInput = true; }
    void OnDragEnd() override { handleInput = false; }
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FollowTarget(float deltaTime) override;

private:
    void MoveHorseToPosition();
    void TurnTowardHorseHeading(float dt);
    void AdjustCameraHeight(float dt);
    bool TargetIsAnotherPlayers() const;
    engine::Routine SwingToward(engine::Vector3 point);
    engine::Routine AllowMoveEffectAgain();

    engine::Ref<HorseMovement> playerHorse;
    engine::RoutineHandle swing;
};

}
