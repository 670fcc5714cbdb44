/*
 * Keeps two eligibility flags up to date from the horse's energy and the player's level. The
 * constructor evaluates once without raising events; after that each energy change evaluates again
 * and raises both, whether or not a flag changed.
 */
#include "racing/states/RaceQualifier.h"

#include "core/banks/EnergyBank.h"
#include "core/banks/XPandLevelBank.h"
#include "core/common/IntIdEventArgs.h"
#include "core/tables/DifficultyCurves.h"

#include <algorithm>

using QuillmoorGames::Stallwend::DifficultyCurves;

RaceQualifier::RaceQualifier(int selectedHorse, QuillmoorGames::Stallwend::EnergyBank& energyBank,
                             QuillmoorGames::Stallwend::XPandLevelBank& xpLevelBank)
    : selectedHorse(selectedHorse), energyBank(energyBank), xpLevelBank(xpLevelBank) {
    // The handler captures this, so the object must stay at the same address while the
    // subscription lives.
    energyChanges = energyBank.EnergyValueChanged.Subscribe(
        [this](QuillmoorGames::Stallwend::EnergyBank& bank, const QuillmoorGames::Stallwend::IntIdEventArgs& args) {
            EvaluateEnergyChanges(bank, args);
        });
    Evaluate(energyBank.GetHorseEnergy(selectedHorse));
}

void RaceQualifier::EvaluateEnergyChanges(QuillmoorGames::Stallwend::EnergyBank&,
                                          const QuillmoorGames::Stallwend::IntIdEventArgs&) {
    // Another horse's change (fed in the stables) still re-checks the selected horse, never its own.
    Evaluate(energyBank.GetHorseEnergy(selectedHorse));
    RaceEligibiltyChanged.Raise(isEligibleToRace);
    FreeRunEligibiltyChanged.Raise(isEligibleToFreeRun);
}

void RaceQualifier::Evaluate(int energy) {
    const auto& required = DifficultyCurves::RequiredEnergyToRace;
    // Keeps the index inside the table: a level past the end uses the last entry, a negative one
    // the first.
    const int level = std::clamp(xpLevelBank.PlayerLevel(), 0, static_cast<int>(required.size()) - 1);
    isEligibleToRace = energy >= required[static_cast<std::size_t>(level)];
    isEligibleToFreeRun = energy == energyBank.GetMaxEnergy(level);
}
