#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class UISprite;
}

namespace QuillmoorGames::Stallwend {
class UIFramework;
}

namespace RacingScripts {

class PowerupHolderNew;
class RaceHorsePowerUp;

// The HUD's three power-up buttons with their fuel meters, following the local horse's
// holder: a button flies in with a full meter when its fuel is taken, drains while the
// power-up burns and flies out when it is gone or the race resets.
class powerupGUINew : public engine::Behaviour {
public:
    static constexpr float FILL_EASE = 15;
    static constexpr float BUTTON_MOVE_IN_DELAY = 0.25f;

    // Each button is the group the UI framework moves: its items slide in and out.
    engine::Ref<engine::GameObject> boostButton, magnetButton, shieldButton;
    engine::Ref<engine::ui::UISprite> boostFuelSprite, magnetFuelSprite, shieldFuelSprite;
    engine::Ref<PowerupHolderNew> powerupHolder;
    engine::Ref<QuillmoorGames::Stallwend::UIFramework> uiFramework;

    void Initialize(PowerupHolderNew& holder);
    void ApplyBoost();
    void ApplyMagnet();
    void ApplyShield();
    void CeaseBoost();
    void CeaseMagnet();
    void CeaseShield();

    void FlyInPowerupButton(RaceHorsePowerUp& powerup);
    void MaxPowerupFillAmount(RaceHorsePowerUp& powerup);
    void FlyOutPowerupButton(RaceHorsePowerUp& powerup);
    void ResetGUI();
    void HandlePowerupFillAmount(RaceHorsePowerUp& powerup);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
    void Start() override;

private:
    engine::GameObject* ButtonOf(const RaceHorsePowerUp& powerup) const;
    engine::ui::UISprite* SpriteOf(const RaceHorsePowerUp& powerup) const;
    float FuelOf(const RaceHorsePowerUp& powerup) const;
    void MoveOut(engine::GameObject* button);
};

}
