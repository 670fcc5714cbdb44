/*
 * Turns obstacle hits into energy taken from the selected horse. Initialize() supplies the hub and
 * sizes the loss per hit from the player's level and full energy; without a hub, hits are ignored.
 */
#include "racing/horse/EnergyDepletionController.h"

#include "core/hub/OversightModel.h"
#include "core/tables/DifficultyCurves.h"

#include <algorithm>

namespace RacingScripts {

using QuillmoorGames::Stallwend::DifficultyCurves;

namespace {
// A level outside the table takes the nearest end's entry.
int LivesAt(int playerLevel) {
    const auto& lives = DifficultyCurves::FreeRunLivesPerPlayerLevel;
    return lives[static_cast<std::size_t>(std::clamp(playerLevel, 0, static_cast<int>(lives.size()) - 1))];
}
}

void EnergyDepletionController::Awake() { RegisterMethod("CooledDown", &EnergyDepletionController::CooledDown); }

void EnergyDepletionController::Initialize(QuillmoorGames::Stallwend::OversightModel& hub) {
    oversightModel = &hub;
    const int level = hub.XpAndLevelBank().PlayerLevel();
    remainingLives = LivesAt(level);
    // The share is rounded up so that the hits cover the full bar: 100 energy over 3 lives gives
    // 102 / 3 = 34.
    const int maxEnergy = hub.GetMaxEnergy();
    // A level without lives loses everything on the first hit.
    energyLostPerHit = remainingLives > 0 ? (maxEnergy + remainingLives - 1) / remainingLives : 0;
}

void EnergyDepletionController::DepeleteOnObstacleHit() {
    if (!canDepleteOnHit || !hasCooledDown || !oversightModel) return;
    if (remainingLives < 2) {
        oversightModel->RemoveEnergy(oversightModel->EnergyBank().GetHorseEnergy(oversightModel->SelectedHorse()));
        const bool wasLast = remainingLives == 1;
        remainingLives -= 1;
        if (wasLast) remainingLives = LivesAt(oversightModel->XpAndLevelBank().PlayerLevel());
    } else {
        oversightModel->RemoveEnergy(energyLostPerHit);
    }
    // Further hits are dropped until CooledDown() runs, cooldownTime seconds later.
    hasCooledDown = false;
    Invoke("CooledDown", cooldownTime);
}

void EnergyDepletionController::CooledDown() { hasCooledDown = true; }

}
