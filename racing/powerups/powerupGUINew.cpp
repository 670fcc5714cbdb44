/*
 * Turns the holder's events into button and meter changes, and passes apply and cease calls back
 * to the holder. Initialize has to run before either direction works: it stores the holder and
 * subscribes to its events. The fuel events carry the power-up concerned, whose runtime type
 * selects the button, sprite and fuel reading; the reset event carries none and moves all three
 * buttons out. A missing button, sprite or framework skips just the step that needs it.
 */
#include "racing/powerups/powerupGUINew.h"

#include "racing/powerups/BoostPowerup.h"
#include "racing/powerups/MagnetPowerup.h"
#include "racing/powerups/PowerupHolderNew.h"
#include "racing/powerups/ShieldPowerup.h"

#include "ui/UIFramework.h"
#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UISprite.h"

#include <typeinfo>

namespace RacingScripts {

using QuillmoorGames::Stallwend::UIFramework;

void powerupGUINew::Start() {
    // A framework assigned beforehand is kept; otherwise the one on this object is used.
    if (!uiFramework) uiFramework = GetComponent<UIFramework>();
    for (auto* button : {boostButton.Get(), magnetButton.Get(), shieldButton.Get()})
        if (button) UIFramework::DeactivateArray(*button);
}

void powerupGUINew::Initialize(PowerupHolderNew& holder) {
    powerupHolder = &holder;
    // The meter is set full here because easing happens only on powerupActive, so a refilled
    // power-up not yet applied would keep showing its old level.
    Listen(holder.FuelRestored, [this](RaceHorsePowerUp& p) {
        FlyInPowerupButton(p);
        MaxPowerupFillAmount(p);
    });
    Listen(holder.FuelExpired, &powerupGUINew::FlyOutPowerupButton);
    Listen(holder.ActivityReset, &powerupGUINew::ResetGUI);
    Listen(holder.powerupActive, &powerupGUINew::HandlePowerupFillAmount);
}

void powerupGUINew::ApplyBoost() {
    if (auto* holder = powerupHolder.Get()) holder->ApplyBoost();
}
void powerupGUINew::ApplyMagnet() {
    if (auto* holder = powerupHolder.Get()) holder->ApplyMagnet();
}
void powerupGUINew::ApplyShield() {
    if (auto* holder = powerupHolder.Get()) holder->ApplyShield();
}
void powerupGUINew::CeaseBoost() {
    if (auto* holder = powerupHolder.Get()) holder->CeaseBoost();
}
void powerupGUINew::CeaseMagnet() {
    if (auto* holder = powerupHolder.Get()) holder->CeaseMagnet();
}
void powerupGUINew::CeaseShield() {
    if (auto* holder = powerupHolder.Get()) holder->CeaseShield();
}

engine::GameObject* powerupGUINew::ButtonOf(const RaceHorsePowerUp& powerup) const {
    // On a reference to a polymorphic class typeid gives the object's runtime type, and the
    // comparison is exact: a class derived from BoostPowerup would get null here.
    const std::type_info& type = typeid(powerup);
    if (type == typeid(BoostPowerup)) return boostButton.Get();
    if (type == typeid(MagnetPowerup)) return magnetButton.Get();
    if (type == typeid(ShieldPowerup)) return shieldButton.Get();
    return nullptr;
}

engine::ui::UISprite* powerupGUINew::SpriteOf(const RaceHorsePowerUp& powerup) const {
    const std::type_info& type = typeid(powerup);
    if (type == typeid(BoostPowerup)) return boostFuelSprite.Get();
    if (type == typeid(MagnetPowerup)) return magnetFuelSprite.Get();
    if (type == typeid(ShieldPowerup)) return shieldFuelSprite.Get();
    return nullptr;
}

float powerupGUINew::FuelOf(const RaceHorsePowerUp& powerup) const {
    // The fuel comes from the holder's getters, not from the power-up passed in. With no holder it
    // reads 0, so the meter eases toward empty.
    const PowerupHolderNew* holder = powerupHolder.Get();
    if (!holder) return 0;
    const std::type_info& type = typeid(powerup);
    if (type == typeid(BoostPowerup)) return holder->GetBoostFuelPercentage();
    if (type == typeid(MagnetPowerup)) return holder->GetMagnetFuelPercentage();
    if (type == typeid(ShieldPowerup)) return holder->GetShieldFuelPercentage();
    return 0;
}

void powerupGUINew::FlyInPowerupButton(RaceHorsePowerUp& powerup) {
    engine::GameObject* button = ButtonOf(powerup);
    if (auto* ui = uiFramework.Get(); ui && button) ui->MoveIn(*button, BUTTON_MOVE_IN_DELAY);
}

void powerupGUINew::MaxPowerupFillAmount(RaceHorsePowerUp& powerup) {
    if (auto* sprite = SpriteOf(powerup)) sprite->SetFillAmount(1);
}

void powerupGUINew::MoveOut(engine::GameObject* button) {
    // Shared by expiry and reset. ButtonOf's null for an unknown kind may be passed straight in
    // and is skipped.
    if (auto* ui = uiFramework.Get(); ui && button) ui->MoveOut(*button);
}

void powerupGUINew::FlyOutPowerupButton(RaceHorsePowerUp& powerup) { MoveOut(ButtonOf(powerup)); }

void powerupGUINew::ResetGUI() {
    MoveOut(shieldButton.Get());
    MoveOut(boostButton.Get());
    MoveOut(magnetButton.Get());
}

void powerupGUINew::HandlePowerupFillAmount(RaceHorsePowerUp& powerup) {
    engine::ui::UISprite* sprite = SpriteOf(powerup);
    if (!sprite) return;
    // The step scales with the frame time: at 0.02 s the ease is 0.02 * 15 = 0.3, so a meter at 1
    // with fuel at 0.5 moves to 0.85.
    const float ease = static_cast<float>(engine::Time::Current().deltaTime()) * FILL_EASE;
    sprite->SetFillAmount(engine::Mathf::Lerp(sprite->fillAmount(), FuelOf(powerup), ease));
}

void powerupGUINew::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("boostButton", boostButton).Need("magnetButton", magnetButton).Need("shieldButton", shieldButton)
        .Need("boostFuelSprite", boostFuelSprite).Need("magnetFuelSprite", magnetFuelSprite)
        .Need("shieldFuelSprite", shieldFuelSprite);
}

}
