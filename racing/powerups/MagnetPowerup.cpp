/*
 * Switches the horse's attractor and a looping sound on and off together. Both directions go
 * through FindAttractor, which tries the stored reference, then a child by name, and last makes
 * one from the template.
 */
#include "racing/powerups/MagnetPowerup.h"

#include "racing/powerups/CollectableMagnet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace RacingScripts {

using QuillmoorGames::Stallwend::SoundManager;

CollectableMagnet* MagnetPowerup::FindAttractor() {
    engine::Transform* horse = collectibleAttractorT.Get();
    if (!horse || collectibleMagnetPrefab.empty()) return nullptr;
    if (CollectableMagnet* known = magnet.Get()) return known;
    engine::Transform* made = horse->Find(ATTRACTOR_NAME);
    if (!made) {
        engine::GameObject* attractor = runtime().GetTemplates().Instantiate(collectibleMagnetPrefab, horse);
        if (!attractor) return nullptr;
        attractor->transform().SetLocalPosition({0, magnetYOffset, 0});
        made = &attractor->transform();
    }
    // A child of that name without a CollectableMagnet gives null, and both callers then skip the
    // attractor.
    magnet = made->GetComponent<CollectableMagnet>();
    return magnet.Get();
}

bool MagnetPowerup::ApplyRaceHorsePowerUp() {
    if (!hasFuel) return false;
    if (CollectableMagnet* attractor = FindAttractor()) attractor->Activate();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfxLoop(PowerupInUseSound, PowerupAudioSource.Get());
    // The flag is set here because this override does not call the base class's apply.
    active = true;
    return true;
}

bool MagnetPowerup::CeaseRaceHorsePowerUp() {
    active = false;
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(PowerupInUseSound, PowerupAudioSource.Get());
    // Ceasing before the first apply can also create the attractor, which is then deactivated.
    if (CollectableMagnet* attractor = FindAttractor()) attractor->Deactivate();
    return false;
}

}
