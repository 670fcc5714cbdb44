#pragma once

#include "horses/bodies/WingedMovement.h"
#include "mainscene/world/HorseMovement.h"

namespace QuillmoorGames::Stallwend::MainScene {

// The movement of a horse model that may have wings: with its winged flag set it takes off
// and lands, flies 4 units up (over the areas "FlyOver" that ground horses go round) and
// crosses off-mesh links in a straight glide. Without the flag, or on the ground, it moves as
// a plain HorseMovement.
class HorseMovementPegasus : public HorseMovement, public WingedMovement {
public:
    static constexpr float MIN_JUMP_SPEED = 2.0f;
    static constexpr const char* FLY_OVER_AREA = "FlyOver";
    static constexpr const char* JUMP_AREA = "Jump";

    float flightHeight = 4.0f;
    bool switching = false;
    float currentHeight = 0.0f;
    bool changingHeight = false;
    float jumpSpeed = 0.0f;
    bool isPegasus = false;

    void SetIsPegasus(bool value) override { isPegasus = value; }

    // Takes off or lands. Refused while a switch is under way, on an off-mesh link and during
    // a trick (the trick's state has no way to the take-off, so the switch would never end).
    void SwitchFlyingOnOff();
    void StartSwitchToFlightMode();
    void StartSwitchToGroundMode();
    // The take-off animation has come to the moment the horse leaves the ground.
    void LiftOff();

    void Update() override;
    void Jump() override;
    void JumpFinished() override;
    void HandleJumping() override;
    engine::Vector3 GetNormal() override;

private:
    bool InFlight() const { return isPegasus && flying; }

    // The area bits lift-off added to the agent's mask, which landing takes away again.
    int addedAreas = 0;
};

}
