#pragma once

#include "core/sound/SoundManager.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/device/PoolObject.h"

#include <string>

namespace engine::audio {
class AudioSource;
}

namespace RacingScripts {

// A race horse's power-up with its fuel in seconds: applied, it drains while active and ceases
// itself once the fuel is gone. A pooled object, so that one can also ride a pickup on the
// course; the horse's holder adds one of each kind to the horse.
class RaceHorsePowerUp : public engine::device::PoolObject {
public:
    double duration = 2;         // fuel left, in seconds; counts down frame by frame, so kept in double
    float startingDuration = 2;  // a full tank, taken from duration when the object is made
    bool hasFuel = true;
    bool active = false;

    engine::Ref<engine::audio::AudioSource> PowerupAudioSource;
    QuillmoorGames::Stallwend::Clip PowerupInUseSound;
    // Scene references: an effect template, the effect made from it, a HUD template.
    std::string particleEffectPrefab;
    engine::Ref<engine::GameObject> particleSystemParent;
    std::string guiPrefab;

    engine::Event<> PowerupFinished;

    // Sets both the fuel left and a full tank.
    void SetDuration(float value) { duration = startingDuration = value; }

    void OnObjectReuse() override;
    virtual bool ApplyRaceHorsePowerUp();
    virtual bool CeaseRaceHorsePowerUp();
    virtual void Initialize() {}

    // Spends this frame's time; false once the fuel has dropped below 0 (the power-up has then
    // ceased and raised PowerupFinished).
    bool DecrementFuelOverTime();
    float GetRemainingFuelPercentage() const;
    void RefreshFuel();
    const std::string& GetGUIPrefab() const { return guiPrefab; }
    const std::string& GetParticleSystemPrefab() const { return particleEffectPrefab; }

    void Awake() override;
    // The base step every kind runs first: an active power-up burns fuel and ends without it.
    void Update() override;
};

}
