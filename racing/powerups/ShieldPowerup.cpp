/*
 * Applies the shield by clearing two permissions, one on the movement and one on the energy
 * controller, and ceases it by setting them again.
 */
#include "racing/powerups/ShieldPowerup.h"

#include "racing/horse/EnergyDepletionController.h"
#include "racing/horse/RaceMovement.h"

namespace RacingScripts {

using QuillmoorGames::Stallwend::SoundManager;

bool ShieldPowerup::ApplyRaceHorsePowerUp() {
    if (!hasFuel) return false;
    if (RaceMovement* movement = raceMovement.Get()) {
        movement->SetCanSlowDown(false);
        if (auto* energy = energyDepletionController.Get()) energy->canDepleteOnHit = false;
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlayOnce(PowerupInUseSound, PowerupAudioSource.Get());
    }
    active = true;
    return true;
}

bool ShieldPowerup::CeaseRaceHorsePowerUp() {
    RaceMovement* movement = raceMovement.Get();
    // The cease inside DecrementFuelOverTime arrives with active still true and is refused; Update
    // then clears active and calls again, and that call restores both.
    if (active || !movement) return active;
    movement->SetCanSlowDown(true);
    if (auto* energy = energyDepletionController.Get()) energy->canDepleteOnHit = true;
    active = false;
    return false;
}

}
