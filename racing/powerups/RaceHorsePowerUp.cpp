#include "racing/powerups/RaceHorsePowerUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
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
    duration -= static_cast<float>(engine::Time::Current().deltaTime());
    if (duration >= 0) return true;
    CeaseRaceHorsePowerUp();
    PowerupFinished.Raise();
    return false;
}

float RaceHorsePowerUp::GetRemainingFuelPercentage() const {
    return startingDuration > 0 ? duration / startingDuration : 0.0f;
}

void RaceHorsePowerUp::RefreshFuel() {
    duration = startingDuration;
    hasFuel = true;
}

void RaceHorsePowerUp::Update() {
    if (!active) return;
    hasFuel = DecrementFuelOverTime();
    if (hasFuel) return;
    active = false;
    CeaseRaceHorsePowerUp();
}

void RaceHorsePowerUp::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("particleEffectPrefab", particleEffectPrefab).Need("particleSystemParent", particleSystemParent);
}

}
