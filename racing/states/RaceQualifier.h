#pragma once

#include "engine/core/Event.h"

namespace QuillmoorGames::Stallwend {
class EnergyBank;
class XPandLevelBank;
struct IntIdEventArgs;
}

// Whether the selected horse has the energy to race (what a race costs at the player's level)
// or to free-run (a full bar). A hub model, built last; it re-evaluates on every energy change
// and raises both events each time.
class RaceQualifier {
public:
    RaceQualifier(int selectedHorse, QuillmoorGames::Stallwend::EnergyBank& energyBank,
                  QuillmoorGames::Stallwend::XPandLevelBank& xpLevelBank);

    bool isEligibleToRace = false;
    bool isEligibleToFreeRun = false;
    int selectedHorse = 0;

    engine::Event<bool> RaceEligibiltyChanged;
    engine::Event<bool> FreeRunEligibiltyChanged;

    void EvaluateEnergyChanges(QuillmoorGames::Stallwend::EnergyBank& sender,
                               const QuillmoorGames::Stallwend::IntIdEventArgs& args);

private:
    void Evaluate(int energy);

    QuillmoorGames::Stallwend::EnergyBank& energyBank;
    QuillmoorGames::Stallwend::XPandLevelBank& xpLevelBank;
    engine::Subscription energyChanges;
};
