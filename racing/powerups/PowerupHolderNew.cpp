/*
 * Gives a horse its three powerups and runs them from pickup to empty tank. Awake adds boost,
 * shield and magnet and builds their effects; touching a pickup refuels its kind, an apply call
 * starts it, and Update follows each active kind until its fuel is gone. SlotOf gathers one kind's
 * powerup, effect and flags, so Apply, Refuel and StepActive need no separate version per kind.
 * Initialize ties the holder to a race, whose start and finish both clear the activity.
 */
#include "racing/powerups/PowerupHolderNew.h"

#include "quests/timed/RaceEvents.h"
#include "racing/horse/EnergyDepletionController.h"
#include "racing/horse/RaceMovement.h"
#include "racing/powerups/BoostPowerup.h"
#include "racing/powerups/MagnetPowerup.h"
#include "racing/powerups/PowerupParticles.h"
#include "racing/powerups/ShieldPowerup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

#include <typeinfo>

namespace RacingScripts {

void PowerupHolderNew::Awake() {
    if (!powerupAudioSourcePrefab.empty()) {
        if (engine::GameObject* sources = runtime().GetTemplates().Instantiate(powerupAudioSourcePrefab, &transform())) {
            const auto found = sources->GetComponentsInChildren<engine::audio::AudioSource>(true);
            // Sources are matched by position: 0 serves the boost, 1 the shield, 2 the magnet. The
            // shorter list sets the limit, so a template with two sources leaves the magnet's
            // entry as it was.
            for (std::size_t i = 0; i < powerupAudioSources.size() && i < found.size(); ++i) powerupAudioSources[i] = found[i];
        }
    }
    auto* movement = GetComponent<RaceMovement>();

    auto& boost = gameObject().AddComponent<BoostPowerup>();
    boost.raceMovement = movement;
    boost.SetDuration(boostDuration);
    boost.PowerupAudioSource = powerupAudioSources[0];
    boost.PowerupInUseSound = boostSound;
    boostPowerup = &boost;

    auto& shield = gameObject().AddComponent<ShieldPowerup>();
    shield.raceMovement = movement;
    shield.SetDuration(shieldDuration);
    shield.PowerupAudioSource = powerupAudioSources[1];
    shield.PowerupInUseSound = shieldSound;
    shield.energyDepletionController = GetComponent<EnergyDepletionController>();
    shieldPowerup = &shield;

    auto& magnet = gameObject().AddComponent<MagnetPowerup>();
    magnet.SetDuration(magnetDuration);
    magnet.PowerupAudioSource = powerupAudioSources[2];
    magnet.PowerupInUseSound = magnetSound;
    magnet.collectibleAttractorT = &transform();
    magnet.collectibleMagnetPrefab = magnetPrefab;
    magnetPowerup = &magnet;

    MakeParticles(Kind::Magnet);
    MakeParticles(Kind::Boost);
    MakeParticles(Kind::Shield);
}

// Start and finish both clear the activity; they differ in raceOver_, which makes OnTriggerEnter
// ignore pickups from a finish until the next start.
void PowerupHolderNew::Initialize(QuillmoorGames::Stallwend::RaceEvents& manager) {
    Listen(manager.RaceFinished, [this] {
        CeaseAndResetActivity();
        raceOver_ = true;
    });
    Listen(manager.RaceStarted, [this] {
        CeaseAndResetActivity();
        raceOver_ = false;
    });
}

// Apply, Refuel and StepActive assign to the slot to change the holder's state, so its fields must
// refer to the members; with copies those changes would be lost on return.
PowerupHolderNew::Slot PowerupHolderNew::SlotOf(Kind kind) {
    switch (kind) {
    case Kind::Boost:
        return {boostPowerup, boostParticleSystemParent, boostParticleSystemPrefab, hasBoostFuel, boostActive};
    case Kind::Shield:
        return {shieldPowerup, shieldParticleSystemParent, shieldParticleSystemPrefab, hasShieldFuel, shieldActive};
    case Kind::Magnet:
        break;
    }
    return {magnetPowerup, magnetParticleSystemParent, magnetParticleSystemPrefab, hasMagnetFuel, magnetActive};
}

// The kind is written only when the result is true, so RefuelType, which passes in an unset
// variable, must leave on false before reading it.
bool PowerupHolderNew::KindOf(const RaceHorsePowerUp& powerup, Kind& kind) {
    // The exact class decides: a kind is never told by a base.
    const std::type_info& type = typeid(powerup);
    if (type == typeid(BoostPowerup)) kind = Kind::Boost;
    else if (type == typeid(ShieldPowerup)) kind = Kind::Shield;
    else if (type == typeid(MagnetPowerup)) kind = Kind::Magnet;
    else return false;
    return true;
}

void PowerupHolderNew::MakeParticles(Kind kind) {
    Slot slot = SlotOf(kind);
    if (slot.particleTemplate.empty()) return;
    engine::GameObject* effect = runtime().GetTemplates().Instantiate(slot.particleTemplate, &transform());
    if (!effect) return;
    slot.particles = effect;
    PowerupParticles::Stop(effect);
}

void PowerupHolderNew::Apply(Kind kind) {
    Slot slot = SlotOf(kind);
    RaceHorsePowerUp* powerup = slot.powerup.Get();
    if (!powerup) return;
    if (powerup->ApplyRaceHorsePowerUp()) {
        PowerupParticles::Start(slot.particles.Get());
        slot.active = true;
        return;
    }
    // A refused apply counts as running dry, so the fuel flag drops and FuelExpired is raised even
    // if the kind was not burning.
    slot.hasFuel = false;
    FuelExpired.Raise(*powerup);
    if (kind == Kind::Boost) PowerupParticles::Stop(slot.particles.Get());
}

void PowerupHolderNew::ApplyBoost() { Apply(Kind::Boost); }
void PowerupHolderNew::ApplyMagnet() { Apply(Kind::Magnet); }
void PowerupHolderNew::ApplyShield() { Apply(Kind::Shield); }

// The effect and the flag end at once, though a boost ceased in mid-air keeps its speed until
// landing. With the flag down StepActive no longer follows the boost, so no FuelExpired comes from
// there, and hasBoostFuel stays as it was.
void PowerupHolderNew::CeaseBoost() {
    if (auto* boost = boostPowerup.Get()) boost->CeaseRaceHorsePowerUp();
    PowerupParticles::Stop(boostParticleSystemParent.Get());
    boostActive = false;
}

void PowerupHolderNew::CeaseMagnet() {
    if (auto* magnet = magnetPowerup.Get()) magnet->CeaseRaceHorsePowerUp();
    PowerupParticles::Stop(magnetParticleSystemParent.Get());
    magnetActive = false;
}

void PowerupHolderNew::CeaseShield() {
    auto* shield = shieldPowerup.Get();
    // An active shield refuses: it runs until its fuel is gone.
    if (shield && shield->CeaseRaceHorsePowerUp()) return;
    HardCeaseShield();
}

void PowerupHolderNew::HardCeaseShield() {
    PowerupParticles::Stop(shieldParticleSystemParent.Get());
    shieldActive = false;
}

// Fills up instead of adding: with a startingDuration of 10 and 3 left, a refuel gives 10, not 13.
// A kind at rest stays at rest until it is applied.
void PowerupHolderNew::Refuel(Kind kind) {
    Slot slot = SlotOf(kind);
    RaceHorsePowerUp* powerup = slot.powerup.Get();
    if (!powerup) return;
    powerup->hasFuel = true;
    powerup->duration = powerup->startingDuration;
    slot.hasFuel = true;
    FuelRestored.Raise(*powerup);
}

void PowerupHolderNew::RefuelBoost() { Refuel(Kind::Boost); }
void PowerupHolderNew::RefuelMagnet() { Refuel(Kind::Magnet); }
void PowerupHolderNew::RefuelShield() { Refuel(Kind::Shield); }

void PowerupHolderNew::RefuelAndActivateShield() {
    // Refuelling comes first because Apply answers a refusal by clearing the fuel flag.
    RefuelShield();
    ApplyShield();
}

// The powerup passed in normally just tells the kind, and the holder's own component gets the
// fuel. Only an empty slot adopts the passed one, with an effect made for it.
void PowerupHolderNew::RefuelType(RaceHorsePowerUp& powerup) {
    Kind kind;
    if (!KindOf(powerup, kind)) return;
    Slot slot = SlotOf(kind);
    if (!slot.powerup) {
        slot.powerup = &powerup;
        MakeParticles(kind);
    }
    Refuel(kind);
}

void PowerupHolderNew::CeaseAndResetActivity() {
    CeaseBoost();
    CeaseMagnet();
    // The shield itself keeps its protection until its fuel runs out.
    PowerupParticles::Stop(shieldParticleSystemParent.Get());
    hasBoostFuel = hasShieldFuel = hasMagnetFuel = false;
    // StepActive skips kinds whose flag is down, so a shield that outlives this reset ends without
    // a FuelExpired from there.
    boostActive = shieldActive = magnetActive = false;
    ActivityReset.Raise();
}

// Reads 0 for a kind that is fuelled but not applied, so it shows the burn under way and not the
// fuel in store.
float PowerupHolderNew::FuelPercentage(const engine::Ref<RaceHorsePowerUp>& powerup, bool activeFlag) const {
    const RaceHorsePowerUp* p = powerup.Get();
    return activeFlag && p ? p->GetRemainingFuelPercentage() : 0.0f;
}

float PowerupHolderNew::GetBoostFuelPercentage() const { return FuelPercentage(boostPowerup, boostActive); }
float PowerupHolderNew::GetMagnetFuelPercentage() const { return FuelPercentage(magnetPowerup, magnetActive); }
float PowerupHolderNew::GetShieldFuelPercentage() const { return FuelPercentage(shieldPowerup, shieldActive); }

void PowerupHolderNew::StepActive(Kind kind) {
    Slot slot = SlotOf(kind);
    RaceHorsePowerUp* powerup = slot.powerup.Get();
    if (!slot.active || !powerup) return;
    powerupActive.Raise(*powerup);
    // With a full duration of 8 s the shield's test below first holds at 2 s left: 2 / 8 and 0.5 /
    // 2 are both 0.25.
    const float remaining = powerup->GetRemainingFuelPercentage();
    // The shield's effect ends a little before the shield: at about the square root of half
    // its full duration, in seconds, before the end.
    if (kind == Kind::Shield && remaining <= 0.5 / powerup->duration) {
        engine::GameObject* effect = slot.particles.Get();
        if (effect && effect->activeInHierarchy()) PowerupParticles::Stop(effect);
    }
    if (remaining > 0) return;
    PowerupParticles::Stop(slot.particles.Get());
    FuelExpired.Raise(*powerup);
    // With the flag down later frames return early, so one burn raises its expiry here once.
    slot.active = false;
    slot.hasFuel = false;
}

void PowerupHolderNew::Update() {
    StepActive(Kind::Boost);
    StepActive(Kind::Shield);
    StepActive(Kind::Magnet);
}

void PowerupHolderNew::OnTriggerEnter(engine::Collider* other) {
    if (!other || raceOver_) return;
    if (auto* powerup = other->GetComponent<RaceHorsePowerUp>()) RefuelType(*powerup);
}

void PowerupHolderNew::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("boostParticleSystemPrefab", boostParticleSystemPrefab)
        .NeedTemplate("shieldParticleSystemPrefab", shieldParticleSystemPrefab)
        .NeedTemplate("magnetParticleSystemPrefab", magnetParticleSystemPrefab)
        .NeedTemplate("magnetPrefab", magnetPrefab)
        .NeedTemplate("powerupAudioSourcePrefab", powerupAudioSourcePrefab).Need("boostSound", boostSound)
        .Need("shieldSound", shieldSound).Need("magnetSound", magnetSound);
}

}
