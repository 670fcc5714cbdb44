/*
 * Remembers which horse paid how much energy into which bank, so that GiveBack can undo exactly
 * that payment, once.
 */
#include "racing/manager/RaceEnergyStake.h"

#include "core/banks/EnergyBank.h"
#include "core/hub/OversightModel.h"

namespace RacingScripts {

bool RaceEnergyStake::Spend(QuillmoorGames::Stallwend::OversightModel& hub) {
    const int cost = hub.EnergyRequiredToRace();
    // A refused payment returns before any field changes.
    if (!hub.EnergyBank().UseEnergy(hub.SelectedHorse(), cost)) return false;
    bank = hub.SharedEnergyBank();
    horse = hub.SelectedHorse();
    energy = cost;
    started = false;
    return true;
}

int RaceEnergyStake::GiveBack() {
    // Read before Keep clears it; a second call therefore gives 0.
    const int given = bank ? energy : 0;
    if (given > 0) bank->AddEnergy(horse, given);
    Keep();
    return given;
}

void RaceEnergyStake::Keep() {
    energy = 0;
    horse = -1;
    bank.reset();
    started = false;
}

void RaceEnergyStake::SceneEnded() {
    if (started)
        Keep();
    else
        GiveBack();
}

}
