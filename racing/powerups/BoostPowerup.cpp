/*
 * Raises the horse's speed on apply and puts it back on cease. A cease during a jump only sets
 * pendingSpeedCancellation, and Update does the restoring in the first frame that finds the horse
 * no longer jumping.
 */
#include "racing/powerups/BoostPowerup.h"

#include "racing/horse/RaceMovement.h"

namespace RacingScripts {

using QuillmoorGames::Stallwend::SoundManager;

bool BoostPowerup::ApplyRaceHorsePowerUp() {
    // Without fuel nothing starts: no speed, no boosting flag.
    if (!hasFuel) return false;
    // A cancellation still pending from the last boost would otherwise end this new one in Update.
    pendingSpeedCancellation = false;
    if (RaceMovement* movement = raceMovement.Get()) {
        movement->boosting = true;
        movement->speed += additionalSpeed;
        movement->currentSpeed = movement->speed;
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlayOnce(PowerupInUseSound, PowerupAudioSource.Get());
    }
    return RaceHorsePowerUp::ApplyRaceHorsePowerUp();
}

bool BoostPowerup::CeaseRaceHorsePowerUp() {
    active = false;
    RaceMovement* movement = raceMovement.Get();
    // A boost that is not in force leaves the speed alone (the race's reset ceases every kind).
    if (!movement || !movement->boosting) return false;
    if (movement->isJumping)
        pendingSpeedCancellation = true;
    else
        RestoreSpeed(*movement);
    return false;
}

void BoostPowerup::Update() {
    RaceHorsePowerUp::Update();
    RaceMovement* movement = raceMovement.Get();
    if (pendingSpeedCancellation && movement && !movement->isJumping) {
        RestoreSpeed(*movement);
        pendingSpeedCancellation = false;
    }
}

// Sets the speed instead of subtracting, so after two applies that added 2 each, a single call
// returns to previousSpeed.
void BoostPowerup::RestoreSpeed(RaceMovement& movement) {
    movement.speed = movement.previousSpeed;
    movement.currentSpeed = movement.previousSpeed;
    movement.boosting = false;
}

}
