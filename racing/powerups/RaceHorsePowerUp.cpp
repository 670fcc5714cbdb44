/*
 * Burns a power-up's fuel frame by frame. Applying sets active, Update then spends the time
 * through DecrementFuelOverTime, and an empty tank clears both flags. RefreshFuel restores the
 * fuel but leaves active as it is.
 */
#include "racing/powerups/RaceHorsePowerUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace RacingScripts {

void RaceHorsePowerUp::Awake() { startingDuration = duration; }

void RaceHorsePowerUp::OnObjectReuse() {
    RefreshFuel();
    if (auto* parent = particleSystemParent.Get()) parent->SetActive(true);
}

bool RaceHorsePowerUp::ApplyRaceHorsePowerUp() {
    if (!hasFuel) return false;
    active = true;
    return true;
}

bool RaceHorsePowerUp::CeaseRaceHorsePowerUp() {
    active = false;
    return false;
}

bool RaceHorsePowerUp::DecrementFuelOverTime() {
    // Reaching 0 still counts as fuelled: a 2 s tank at 0.5 s a frame gives true four times and
    // false on the fifth, at -0.5.
    duration -= engine::Time::Current().deltaTime();
    // Below 0 by more than the frames' rounding: the tank held exactly startingDuration seconds.
    if (duration >= -engine::Time::DueTolerance(startingDuration)) return true;
    CeaseRaceHorsePowerUp();
    PowerupFinished.Raise();
    return false;
}

float RaceHorsePowerUp::GetRemainingFuelPercentage() const {
    if (startingDuration <= 0 || duration <= engine::Time::DueTolerance(startingDuration)) return 0.0f;
    return static_cast<float>(duration / startingDuration);
}

void RaceHorsePowerUp::RefreshFuel() {
    duration = startingDuration;
    hasFuel = true;
}

void RaceHorsePowerUp::Update() {
    if (!active) return;
    hasFuel = DecrementFuelOverTime();
    if (hasFuel) return;
    // Cleared before the second cease: an override may refuse while active is true, as the shield
    // does, and then only this call undoes its effect.
    active = false;
    CeaseRaceHorsePowerUp();
}

}
