#pragma once

#include <memory>

namespace QuillmoorGames::Stallwend {
class EnergyBank;
class OversightModel;
}

namespace RacingScripts {

// The race energy this client paid for the race under way, from the countdown that took it to the
// placing that pays the race: given back when the race never runs (the countdown falls back to
// waiting) or is cut short before its placing (the connection lost), kept once the race paid or
// went on without this client's placing (the others left after the start).
class RaceEnergyStake {
public:
    // Spends the race's energy from the selected horse; false when it has too little.
    bool Spend(QuillmoorGames::Stallwend::OversightModel& hub);
    // Gives the stake back to the horse that paid it and answers how much that was.
    int GiveBack();
    // The race paid, or will not: nothing is given back.
    void Keep();

private:
    std::shared_ptr<QuillmoorGames::Stallwend::EnergyBank> bank;
    int horse = -1;
    int energy = 0;
};

}
