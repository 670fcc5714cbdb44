#pragma once

#include <memory>

namespace QuillmoorGames::Stallwend {
class EnergyBank;
class OversightModel;
}

namespace RacingScripts {

// The race energy this client paid for the race under way, from the countdown that took it to the
// placing that pays the race: given back when the race never runs (the countdown falls back to
// waiting, or the scene ends during it: the lobby's Home answers then) or is cut short before its
// placing (the connection lost), kept once the race paid, went on without this client's placing
// (the others left after the start) or ran when the player left it.
class RaceEnergyStake {
public:
    // Spends the race's energy from the selected horse; false when it has too little.
    bool Spend(QuillmoorGames::Stallwend::OversightModel& hub);
    // Gives the stake back to the horse that paid it and answers how much that was.
    int GiveBack();
    // The race paid, or will not: nothing is given back.
    void Keep();
    // The race went live: from here only a cut gives the stake back.
    void RaceStarted() { started = true; }
    bool Started() const { return started; }
    // The race's scene ends: a race that never ran gives its stake back, one that ran keeps it.
    void SceneEnded();

private:
    std::shared_ptr<QuillmoorGames::Stallwend::EnergyBank> bank;
    int horse = -1;
    int energy = 0;
    bool started = false;
};

}
