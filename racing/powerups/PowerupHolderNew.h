#pragma once

#include "racing/flow/RacePowerups.h"

#include "core/sound/SoundManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>

namespace engine::audio {
class AudioSource;
}

namespace RacingScripts {

class RaceHorsePowerUp;

// A race horse's three power-ups: running through a power-up pickup fills that kind's fuel,
// the HUD's buttons apply it, and race start and finish reset them all. The HUD follows the
// holder of the local horse through its events.
class PowerupHolderNew : public engine::Behaviour, public RacePowerups {
public:
    engine::Ref<RaceHorsePowerUp> boostPowerup, shieldPowerup, magnetPowerup;
    float boostDuration = 2, shieldDuration = 2, magnetDuration = 2;
    // Effect templates, and the effects made from them under the horse.
    std::string boostParticleSystemPrefab, shieldParticleSystemPrefab, magnetParticleSystemPrefab;
    engine::Ref<engine::GameObject> boostParticleSystemParent, shieldParticleSystemParent, magnetParticleSystemParent;
    // The attractor's template and a template with three audio sources: boost, shield, magnet.
    std::string magnetPrefab;
    std::string powerupAudioSourcePrefab;
    std::array<engine::Ref<engine::audio::AudioSource>, 3> powerupAudioSources;
    QuillmoorGames::Stallwend::Clip boostSound, shieldSound, magnetSound;

    bool hasBoostFuel = false, hasShieldFuel = false, hasMagnetFuel = false;
    bool boostActive = false, shieldActive = false, magnetActive = false;

    engine::Event<RaceHorsePowerUp&> FuelRestored;
    engine::Event<RaceHorsePowerUp&> FuelExpired;
    engine::Event<RaceHorsePowerUp&> powerupActive;
    engine::Event<> ActivityReset;

    void Initialize(QuillmoorGames::Stallwend::RaceEvents& manager) override;
    void ApplyBoost();
    void ApplyMagnet();
    void ApplyShield() override;
    void CeaseBoost();
    void CeaseMagnet();
    void CeaseShield();
    void HardCeaseShield();
    void RefuelBoost();
    void RefuelMagnet();
    void RefuelShield() override;
    void RefuelAndActivateShield();
    void RefuelType(RaceHorsePowerUp& powerup);
    void CeaseAndResetActivity();

    float GetBoostFuelPercentage() const;
    float GetMagnetFuelPercentage() const;
    float GetShieldFuelPercentage() const;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    enum class Kind { Boost = 0, Shield = 1, Magnet = 2 };
    // What the holder keeps of one kind, reached by the kind.
    struct Slot {
        engine::Ref<RaceHorsePowerUp>& powerup;
        engine::Ref<engine::GameObject>& particles;
        const std::string& particleTemplate;
        bool& hasFuel;
        bool& active;
    };
    Slot SlotOf(Kind kind);
    static bool KindOf(const RaceHorsePowerUp& powerup, Kind& kind);
    // From a finish to the next start: a pickup run into then gives no fuel (the start would
    // take it again, and its button would stand on the results).
    bool raceOver_ = false;
    void MakeParticles(Kind kind);
    void Apply(Kind kind);
    void Refuel(Kind kind);
    void StepActive(Kind kind);
    float FuelPercentage(const engine::Ref<RaceHorsePowerUp>& powerup, bool activeFlag) const;
};

}
